// Putting a picture into the control, taking it out, drawing on the view
// and remembering the scroll position.
#include "picturecontrol/ControlError.h"
#include "picturecontrol/LibraryFile.h"
#include "picturecontrol/LumivexCtl.h"
#include "picturecontrol/OpenImageDialog.h"
#include "platform/picture/PictureReading.h"

namespace lumivex {

namespace {

// The picture in a file; null when the file is missing, unreadable, no
// picture or past the limits every picture is held to. A picture of 32-bit
// pixels is kept as read (a page's bitmap needs no copy); others become
// 32-bit.
QImage ReadPicture(const QString& path) {
    QImage picture = platform::ReadPictureFile(path).image;
    if (picture.isNull()) return {};
    return ThirtyTwoBit(picture) ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void LumivexCtl::LoadImage(const QString& filePath) {
    QString path = filePath;
    if (path.isEmpty()) {
        component::FileDialogRequest request;
        request.initDir = LibraryFolder();
        request.fileName = QString();
        request.filter = QStringLiteral("Supported Image Formats|*.gif;*.jpg;*.bmp");
        request.title = QStringLiteral("Open Image");
        QString chosen;
        if (!site_ || !site_->ShowOpenDialog(request, &chosen)) chosen = ShowOpenImageDialog(this, request);
        if (chosen.isEmpty()) return;  // cancelled: nothing changes
        path = chosen;
    }
    // The path is recorded before the file is read, so it holds even when
    // reading fails; the previous picture then shows again.
    m_FilePath = path;
    const QImage picture = ReadPicture(path);
    if (!picture.isNull()) picBuffer = picture;
    ResetView();
    m_OrigHeight = Nearest(engine_.view.height);
    m_OrigWidth = Nearest(engine_.view.width);
    try {
        SetZoom(100);
    } catch (const ControlError&) {
    }
}

void LumivexCtl::SetPicture(const QImage& picture) {
    picBuffer = picture;
    ResetView();
    m_OrigHeight = Nearest(engine_.view.height);
    m_OrigWidth = Nearest(engine_.view.width);
    SetZoom(100);
}

void LumivexCtl::PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1,
                              std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                              std::optional<float> width2, std::optional<float> height2, std::optional<int> opcode) {
    const auto widen = [](std::optional<float> v) { return v ? std::optional<double>(*v) : std::nullopt; };
    picView->Surface().PaintPicture(picture, x1, y1, widen(width1), widen(height1), widen(x2), widen(y2),
                                    widen(width2), widen(height2), opcode.value_or(vbSrcCopy));
    picView->Changed();
}

void LumivexCtl::Cls() {
    picView->Surface().Cls();
    picView->Changed();
}

void LumivexCtl::StorePosition() {
    m_HMax = engine_.hbar.max;
    m_HValue = engine_.hbar.value;
    m_VMax = engine_.vbar.max;
    m_VValue = engine_.vbar.value;
}

void LumivexCtl::RecallPosition() {
    // Equal maxima mean the picture overhangs the viewport as it did at the
    // snapshot (every range starts at 0), so the old values fit again.
    if (engine_.vbar.max != m_VMax || engine_.hbar.max != m_HMax) return;
    const bool moved = engine_.SetValue(ViewEngine::Direction::Horizontal, m_HValue);
    showLayout();
    if (!moved) throw InvalidPropertyValue();
    if (!engine_.SetValue(ViewEngine::Direction::Vertical, m_VValue)) throw InvalidPropertyValue();
    showLayout();
}

void LumivexCtl::UnloadImage() {
    m_FilePath.clear();
    m_OrigHeight = 0;
    m_OrigWidth = 0;
    picBuffer = QImage();
    picView->SetPicture(QImage());
    picView->Surface().Cls();
    picView->Changed();
    tbrQuickFloat->SetButtonEnabled(1, false);
    tbrQuickFloat->SetButtonEnabled(2, false);
}

}  // namespace lumivex
