#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Everything one running app keeps between frames that is not in its scene: the clock,
// the random generator, the screen, the input, the store, the backends, the report's
// sections, the managers' instances... Each of those classes keeps its state in a
// slot of the current context (Get<State>()), so its static accessors answer for the
// app that runs now, a new context is a fresh installation, and two apps can live in
// one process, each in its own context, one current at a time.
//
// A slot is made, default-constructed, on its first use in a context, and the slots
// go in the reverse order of their making when the context does (or on Reset), as
// function-local statics would at the end of a process.
//
// What belongs to the process rather than to an app stays outside: the log, the
// registered scene builders, the loaded art and sound files, the assets folder, the
// main-thread queue and the ad network (both shared with other threads).
class AppContext {
public:
    AppContext() = default;
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The context in use: the innermost live Use's, else the process's own.
    static AppContext& Current() { return current ? *current : ProcessContext(); }

    // The state of type T in this context, made on first use.
    template <class T>
    T& Get() {
        const std::size_t id = SlotId<T>();
        if (id < slots.size() && slots[id]) return *static_cast<T*>(slots[id].get());
        return Make<T>(id);
    }
    // Whether this context has made T's state (a fresh context has none).
    template <class T>
    bool Has() const {
        const std::size_t id = SlotId<T>();
        return id < slots.size() && slots[id] != nullptr;
    }

    // Drops every slot: the context is as new.
    void Reset();

    // Makes a context current for its own lifetime, then puts back the one before.
    // Scopes nest; they end in the reverse order of their start.
    class Use {
    public:
        explicit Use(AppContext& context) : previous(current) { current = &context; }
        ~Use() { current = previous; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        AppContext* previous;
    };

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;

    template <class T>
    static std::size_t SlotId() {
        static const std::size_t id = NextSlotId();
        return id;
    }
    template <class T>
    T& Make(std::size_t id) {
        auto state = std::make_unique<T>();
        T& made = *state;
        Store(id, Holder(state.release(), [](void* p) { delete static_cast<T*>(p); }));
        return made;
    }
    static std::size_t NextSlotId();
    void Store(std::size_t id, Holder holder);
    static AppContext& ProcessContext();

    std::vector<Holder> slots;
    // Slot ids in the order they were made, for taking them down in reverse.
    std::vector<std::size_t> made;
    static inline AppContext* current = nullptr;
};
