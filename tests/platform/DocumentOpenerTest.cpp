// The desktop's opening of a document: an opener that starts but finds no
// program for the document is a failure, not a success.
#include "platform/process/ProcessService.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts an xdg-open of its own first on the PATH while it lives: a script
// that ends with `exitCode` and writes what it was asked to open.
class FakeOpener {
public:
    explicit FakeOpener(int exitCode) : path_(qgetenv("PATH")) {
        const QString script = folder_.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                       .arg(asked(), QString::number(exitCode))
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder_.path()) + ":" + path_);
    }
    ~FakeOpener() { qputenv("PATH", path_); }
    QString asked() const { return folder_.filePath(QStringLiteral("asked")); }

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

}  // namespace

TEST(DocumentOpener, AnOpenerThatFindsNoProgramIsAFailure) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("report.html"));
    QFile(page).open(QIODevice::WriteOnly);
    platform::SetProcessService(nullptr);
    for (const auto& [exitCode, opened] : {std::pair{0, true}, std::pair{3, false}, std::pair{4, false}}) {
        FakeOpener opener(exitCode);
        EXPECT_EQ(platform::Processes().OpenDocument(page), opened) << exitCode;
        QFile asked(opener.asked());
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly)) << exitCode;
        EXPECT_TRUE(asked.readAll().contains(page.toUtf8())) << exitCode;
    }
}
