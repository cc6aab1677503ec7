/*
 * Takes pictures of widgets and, when the environment names a folder, keeps them there as files.
 * Saving is a side product: without the folder the checks on a picture still run the same.
 */
#include "support/Screenshot.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace testing_support {

namespace {

void save(const QPixmap& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// The variable is tested first so that no picture is grabbed for nothing.
void SaveScreenshot(QWidget& widget, const QString& name) {
    if (!qEnvironmentVariableIsEmpty("ZV_SCREENSHOTS")) save(widget.grab(), name);
}

void SaveScreenshotImage(const QImage& picture, const QString& name) {
    if (!qEnvironmentVariableIsEmpty("ZV_SCREENSHOTS")) save(QPixmap::fromImage(picture), name);
}

QImage Screenshot(QWidget& widget, const QString& name) {
    const QPixmap picture = widget.grab();
    save(picture, name);
    return picture.toImage();
}

// The picture is measured in device pixels, so a 100 by 50 widget at ratio 2 must give 200 by 100.
// Of 10,000 pixels the commonest colour may cover 9,699; at 9,700 the check fails. The product
// stays in whole numbers, which avoids rounding.
void ExpectShowsAWindow(const QImage& picture, const QWidget& widget) {
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), widget.size() * widget.devicePixelRatioF());
    std::map<QRgb, qint64> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++colours[picture.pixel(x, y)];
    qint64 commonest = 0;
    for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
    EXPECT_GE(colours.size(), 16u) << "a picture of few colours: a blank window";
    EXPECT_LT(commonest * 100, qint64(picture.width()) * picture.height() * 97) << "one colour covers the window";
}

void SaveScreenshotFile(const QString& path, const QString& name) {
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + name;
    // QFile::copy does not overwrite, so a file left by an earlier run has to go first.
    QFile::remove(target);
    QFile::copy(path, target);
}

}  // namespace testing_support
