/*
 * Turns a text script into a list of actions and plays them into the input layer frame by frame.
 * Parse cuts the text into lines and words, and ParseAction checks each line's words and fills an
 * Action, so Apply meets only checked values. The first bad line ends parsing. Apply keeps a
 * cursor into the sorted list that only moves forward, so it must be called with rising frame
 * numbers, and it carries presses over from one call to the next to release them.
 */
#include "platform/app/Script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/IClickable.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/TextFile.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"

namespace {

// The views point into the caller's text, so they last only as long as it does. A carriage return
// counts as a blank, which lets files with Windows line ends parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be used up: "12x" fails because ptr stops at the x, and "+5" fails because
// from_chars takes no plus sign.
template <class T>
bool Number(std::string_view word, T& out) {
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size();
}

bool Fraction(std::string_view word, float& out) {
    // strtof needs a terminating zero, which a view into the middle of a line does not have.
    const std::string copy(word);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    // strtof takes "nan" and "inf", which no comparison with 0..1 would catch.
    return end != copy.c_str() && *end == '\0' && std::isfinite(out);
}

bool StickAxis(std::string_view word, float& out) { return Fraction(word, out) && out >= -1.0f && out <= 1.0f; }

// An empty string means the action was filled in. The word count is checked per form, since plug
// takes three words, a button action four and stick five, the frame included.
std::string ParsePadAction(const std::vector<std::string_view>& w, Script::Action& a) {
    const std::string usage = "expected '<frame> pad plug|unplug', '<frame> pad down|up|press <button>' or "
                              "'<frame> pad stick <x> <y>'";
    if (w.size() < 3) return usage;
    const std::string_view what = w[2];
    if (what == "plug" || what == "unplug") {
        if (w.size() != 3) return usage;
        a.kind = what == "plug" ? Script::Kind::PadPlug : Script::Kind::PadUnplug;
        return {};
    }
    if (what == "stick") {
        if (w.size() != 5) return "expected '<frame> pad stick <x> <y>'";
        a.kind = Script::Kind::PadStick;
        if (!StickAxis(w[3], a.point.x) || !StickAxis(w[4], a.point.y))
            return "stick position '" + std::string(w[3]) + " " + std::string(w[4]) + "' is not two numbers in -1..1";
        return {};
    }
    if (what == "down") a.kind = Script::Kind::PadDown;
    else if (what == "up") a.kind = Script::Kind::PadUp;
    else if (what == "press") a.kind = Script::Kind::PadPress;
    else return "pad action '" + std::string(what) + "' is not plug, unplug, down, up, press or stick";
    if (w.size() != 4) return "expected '<frame> pad down|up|press <button>'";
    const auto button = GamepadButtonFromName(w[3]);
    if (!button) return "unknown pad button '" + std::string(w[3]) + "' (south, east, west, north, back, start, up, down, left, right)";
    a.button = *button;
    return {};
}

// Fills the action from the words after the frame; returns the reason it is bad, or "".
std::string ParseAction(const std::vector<std::string_view>& w, Script::Action& a) {
    // Parse has made sure there are at least two words, so w[1] exists; each branch checks the
    // count before reading further.
    const std::string_view verb = w[1];
    if (verb == "touch") {
        if (w.size() != 6) return "expected '<frame> touch down|move|up <finger> <x> <y>'";
        if (w[2] == "down") a.kind = Script::Kind::TouchDown;
        else if (w[2] == "move") a.kind = Script::Kind::TouchMove;
        else if (w[2] == "up") a.kind = Script::Kind::TouchUp;
        else return "touch phase '" + std::string(w[2]) + "' is not down, move or up";
        if (!Number(w[3], a.finger) || a.finger < 0 || a.finger > 9)
            return "finger '" + std::string(w[3]) + "' is not a whole number 0..9";
        if (!Fraction(w[4], a.point.x) || !Fraction(w[5], a.point.y) || a.point.x < 0.0f || a.point.x > 1.0f ||
            a.point.y < 0.0f || a.point.y > 1.0f)
            return "touch point '" + std::string(w[4]) + " " + std::string(w[5]) + "' is not two numbers in 0..1";
        return {};
    }
    if (verb == "key") {
        if (w.size() != 4) return "expected '<frame> key down|up|press <key>'";
        if (w[2] == "down") a.kind = Script::Kind::KeyDown;
        else if (w[2] == "up") a.kind = Script::Kind::KeyUp;
        else if (w[2] == "press") a.kind = Script::Kind::KeyPress;
        else return "key action '" + std::string(w[2]) + "' is not down, up or press";
        const auto key = KeyFromName(w[3]);
        if (!key || *key == KeyCode::None) return "unknown key '" + std::string(w[3]) + "' (e.g. left, right, space, back)";
        a.key = *key;
        return {};
    }
    if (verb == "click") {
        if (w.size() != 3) return "expected '<frame> click <ObjectName>'";
        a.kind = Script::Kind::Click;
        a.target = std::string(w[2]);
        return {};
    }
    if (verb == "focus") {
        if (w.size() != 3) return "expected '<frame> focus lost|gained'";
        if (w[2] == "lost") a.kind = Script::Kind::FocusLost;
        else if (w[2] == "gained") a.kind = Script::Kind::FocusGained;
        else return "focus change '" + std::string(w[2]) + "' is not lost or gained";
        return {};
    }
    if (verb == "pad") return ParsePadAction(w, a);
    return "unknown action '" + std::string(verb) + "' (touch, key, click, focus or pad)";
}

// Script y runs down from the top while the result runs up from the bottom, hence the flip: on a
// screen 800 high, y 0.25 becomes 0.75 * 800 = 600.
glm::vec2 ToScreen(glm::vec2 normalisedFromTop) {
    return {normalisedFromTop.x * static_cast<float>(Screen::Width()),
            (1.0f - normalisedFromTop.y) * static_cast<float>(Screen::Height())};
}

} // namespace

std::optional<Script> Script::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    Script script;
    script.fileName = fileName;
    int lineNumber = 0;
    std::size_t pos = 0;
    // A last line without a newline ends at text.size(), which puts pos one past it and stops the
    // loop. Text that ends in a newline yields one more empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cut before splitting, so a comment can follow an action directly; a '#' can therefore
        // not be part of an object name.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& reason) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        };
        Action action;
        action.line = lineNumber;
        if (!Number(words[0], action.frame) || action.frame < 1)
            return fail("frame '" + std::string(words[0]) + "' is not a whole number >= 1");
        if (words.size() < 2) return fail("frame " + std::string(words[0]) + " has no action");
        if (std::string reason = ParseAction(words, action); !reason.empty()) return fail(reason);
        script.actions.push_back(std::move(action));
    }
    // Lines may stand in any frame order. The stable sort keeps file order within a frame, so a
    // down and an up written for the same frame reach the input in that sequence.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const Action& a, const Action& b) { return a.frame < b.frame; });
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    const auto text = TextFile::Read(path, MaxFileBytes, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

// Releases come before this frame's own actions, so a key pressed on frames 5 and 6 goes up and
// then down again on 6 rather than staying held.
void Script::Apply(std::int64_t frame, Scene& scene) {
    // Keys pressed on the previous frame go up now.
    releasing.swap(releaseNextFrame);
    releaseNextFrame.clear();
    for (KeyCode key : releasing) Input::KeyUp(key);
    releasing.clear();
    padReleasing.swap(padReleaseNextFrame);
    padReleaseNextFrame.clear();
    for (GamepadButton button : padReleasing) VirtualGamepad::SetButton(button, false);
    padReleasing.clear();

    while (next < actions.size() && actions[next].frame < frame) ++next;  // frames already gone
    // The cursor stops at the first later action, so calling again for the same frame plays
    // nothing twice.
    for (; next < actions.size() && actions[next].frame == frame; ++next) {
        const Action& a = actions[next];
        switch (a.kind) {
        case Kind::TouchDown: Input::TouchDown(a.finger, ToScreen(a.point)); break;
        case Kind::TouchMove: Input::TouchMove(a.finger, ToScreen(a.point)); break;
        case Kind::TouchUp: Input::TouchUp(a.finger, ToScreen(a.point)); break;
        case Kind::KeyDown: Input::KeyDown(a.key); break;
        case Kind::KeyUp: Input::KeyUp(a.key); break;
        case Kind::KeyPress:
            Input::KeyDown(a.key);
            // Kept until the next call of Apply, so the key stays down for the game frame in
            // between. A press on the script's last frame still needs one further call to be
            // released.
            releaseNextFrame.push_back(a.key);
            break;
        case Kind::FocusLost: Input::LoseFocus(); break;
        case Kind::FocusGained: Input::GainFocus(); break;
        case Kind::PadPlug: VirtualGamepad::Plug(); break;
        case Kind::PadUnplug: VirtualGamepad::Unplug(); break;
        case Kind::PadDown: VirtualGamepad::SetButton(a.button, true); break;
        case Kind::PadUp: VirtualGamepad::SetButton(a.button, false); break;
        case Kind::PadPress:
            VirtualGamepad::SetButton(a.button, true);
            padReleaseNextFrame.push_back(a.button);
            break;
        case Kind::PadStick: VirtualGamepad::SetStick(a.point); break;
        case Kind::Click: {
            const std::string where = fileName + ":" + std::to_string(a.line) + ": click " + a.target;
            GameObject* object = scene.Find(a.target);
            if (!object) {
                Log::Error(where + ": no active object of that name");
                break;
            }
            IClickable* clickable = object->GetComponent<IClickable>();
            // An object without a clickable component is logged as an error; a refused click is
            // only a warning, as the button exists but does not take the press.
            if (!clickable) Log::Error(where + ": the object has no button");
            else if (!clickable->Click()) Log::Warning(where + ": the button cannot be pressed now");
            break;
        }
        }
    }
}

bool Script::UsesKey(KeyCode key) const {
    // A key that the script only releases does not count.
    return std::any_of(actions.begin(), actions.end(), [key](const Action& a) {
        return (a.kind == Kind::KeyDown || a.kind == Kind::KeyPress) && a.key == key;
    });
}

bool Script::UsesGamepad() const {
    // The range test relies on the pad kinds standing together in the enum from PadPlug to
    // PadStick; a new pad kind must go between these two to be counted.
    return std::any_of(actions.begin(), actions.end(), [](const Action& a) {
        return a.kind >= Kind::PadPlug && a.kind <= Kind::PadStick;
    });
}
