#include "platform/core/LeakCheckSupport.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>

#include <dlfcn.h>
#include <link.h>

void LeakCheckSupport::PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // RTLD_NOLOAD takes only what is loaded; RTLD_NODELETE keeps it past dlclose.
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void LeakCheckSupport::PinLoadedLibraries() {}
#endif
