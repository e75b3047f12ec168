#pragma once

#include <string>
#include <typeinfo>

// The readable name of a type without its namespace ("AudioManager"), as used in the
// names of objects the game creates and in its log messages.
std::string TypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = TypeNameOf(typeid(T));
    return name;
}
