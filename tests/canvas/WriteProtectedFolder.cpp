/*
 * Makes a folder refuse new files by taking away its write bits and, where this thread has
 * CAP_DAC_OVERRIDE in effect, lowering that too. The destructor raises the capability only if the
 * constructor lowered it. Linux keeps capabilities per thread, so the object must be destroyed on
 * the thread that made it.
 */
#include "WriteProtectedFolder.h"

#include <QFile>
#include <QFileDevice>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther;

// Switches CAP_DAC_OVERRIDE in this thread's effective set; it stays in the
// permitted set, so it can be raised again. True when it changed.
bool setDacOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface fills two 32-bit words per set, so the array needs both elements.
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const uint32_t bit = 1u << CAP_DAC_OVERRIDE;
    if (!(data[0].permitted & bit)) return false;
    const bool was = data[0].effective & bit;
    // Already as wanted counts as unchanged, so an inner guard does not raise what an outer one
    // lowered.
    if (was == on) return false;
    data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WriteProtectedFolder::WriteProtectedFolder(const QString& path) : path_(path) {
    QFile::setPermissions(path_, kReadOnly);
    capabilityLowered_ = setDacOverride(false);
}

WriteProtectedFolder::~WriteProtectedFolder() {
    if (capabilityLowered_) setDacOverride(true);
    QFile::setPermissions(path_, kReadOnly | QFileDevice::WriteOwner);
}

bool WriteProtectedFolder::Refuses() const {
    QFile probe(path_ + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.remove();
    return false;
}
