#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/app/DebugPanel.hpp"

// The panels of one refresh of the developer overlay. Clear keeps every panel's
// buffers, so refilling the same panels allocates nothing.
class DebugPanelList {
public:
    void Clear() { used = 0; }
    // A fresh panel at the end of the list (reusing an earlier one's buffers).
    DebugPanel& Add(std::string_view title, int columns);
    std::span<const DebugPanel> Panels() const { return {panels.data(), used}; }

private:
    std::vector<DebugPanel> panels;
    std::size_t used = 0;
};
