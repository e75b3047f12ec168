#include "platform/core/Log.hpp"

int main() {
    Log::Info("Rosefall");
    return 0;
}
