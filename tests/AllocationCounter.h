#pragma once

#include <atomic>
#include <cstddef>

// The address sanitizer's allocation hooks; absent (null) in a build without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*))
    __attribute__((weak));

namespace testsupport {

// Counts heap allocations while counting is on; works where the sanitizer runtime is linked.
class AllocationCounter {
public:
    static bool Available() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                      __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
        return installed;
    }
    template <class F>
    static int During(F&& f) {
        count_ = 0;
        counting_ = true;
        f();
        counting_ = false;
        return count_;
    }

private:
    static void OnMalloc(const volatile void*, std::size_t) {
        if (counting_) ++count_;
    }
    static void OnFree(const volatile void*) {}
    static inline std::atomic<bool> counting_{false};
    static inline std::atomic<int> count_{0};
};

}  // namespace testsupport
