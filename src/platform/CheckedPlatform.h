#pragma once

#include "Platform.h"

#include <memory>

// The platform as the app uses it: the same services, with the system opener and the web views
// behind the address policy (AddressPolicy.h). The app is built with one of these, so every
// address that leaves the app through the platform is checked, whoever hands it on.
class CheckedPlatform
{
public:
    // `inner`'s services must outlive this object.
    explicit CheckedPlatform(const Platform& inner);
    ~CheckedPlatform();
    CheckedPlatform(const CheckedPlatform&) = delete;
    CheckedPlatform& operator=(const CheckedPlatform&) = delete;

    const Platform& platform() const { return m_platform; }

private:
    struct Guards;
    std::unique_ptr<Guards> m_guards;
    Platform m_platform;
};
