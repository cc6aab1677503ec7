#pragma once
#include <QString>
#include <cstdint>

// A folder that refuses new files for the length of a test: its write bits
// go, and for root (who writes anyway) this thread lowers the capability
// that overrides file permissions. Both come back at the end.
class WriteProtectedFolder {
public:
    explicit WriteProtectedFolder(const QString& path);
    ~WriteProtectedFolder();
    WriteProtectedFolder(const WriteProtectedFolder&) = delete;
    WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;

    // A file can indeed not be made there (false where the system lets this
    // process write all the same).
    bool Refuses() const;

private:
    QString path_;
    bool capabilityLowered_ = false;
};
