#pragma once

namespace platform {

// A desktop service the program reaches through one function: the real one,
// made on first use, unless a test has installed a stand-in (not owned).
template <typename Service, typename Real>
class ReplaceableService {
public:
    static Service& Current() {
        static Real real;
        return installed_ ? *installed_ : real;
    }
    // nullptr restores the real one.
    static void Install(Service* service) { installed_ = service; }

private:
    static inline Service* installed_ = nullptr;
};

}  // namespace platform
