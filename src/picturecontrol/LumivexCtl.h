#pragma once
#include "picturecontrol/ColourValue.h"
#include "picturecontrol/HoverBar.h"
#include "picturecontrol/MousePointers.h"
#include "picturecontrol/PictureView.h"
#include "picturecontrol/ScrollFix.h"
#include "picturecontrol/ViewEngine.h"
#include "picturecontrol/Viewport.h"
#include "platform/component/ComponentAbi.h"

#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace lumivex {

// The picture control LumivexCtl: a picture kept in a hidden buffer, shown
// zoomed by a percentage inside a viewport with two scroll bars, with an
// optional hover bar whose zoom buttons only report their clicks, optional
// panning by dragging, stored and recalled scroll positions, persisted
// properties and events forwarded to its host.
//
// Members that hand a failure to their caller throw ControlError; the
// others ignore their failures step by step.
class LumivexCtl : public QWidget {
    Q_OBJECT
public:
    explicit LumivexCtl(QWidget* parent = nullptr);
    ~LumivexCtl() override;

    // The host's side: its site (may be null) and the receiver of events.
    void SetSite(component::IControlSite* site) { site_ = site; }
    using EventReceiver = std::function<void(component::DispId event, QVariantList& arguments)>;
    void SetEventReceiver(EventReceiver receiver) { events_ = std::move(receiver); }
    // Whether an event is being handed to the host right now.
    bool RaisingEvent() const { return raising_ > 0; }

    // Life cycle: a new control, or one with stored properties; saving them.
    void InitProperties();
    void ReadProperties(const component::PropertyBag& bag);
    void WriteProperties(component::PropertyBag& bag) const;

    // Properties.
    bool AllowZoomOut() const { return m_AllowZoomOut; }
    void SetAllowZoomOut(bool value);
    bool AllowZoomIn() const { return m_AllowZoomIn; }
    void SetAllowZoomIn(bool value);
    bool AutoRedraw() const;
    void SetAutoRedraw(bool value);
    ColourValue BackColor() const { return backColor_; }
    void SetBackColor(ColourValue value);
    bool Enabled() const;
    void SetEnabled(bool value);
    bool HasDC() const { return true; }
    QPaintDevice* hDC();
    QWidget* hwnd() const { return picView; }
    QImage Image() const;
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int value);
    bool PanActive() const { return m_PanActive; }
    void SetPanActive(bool value);
    QImage Picture() const { return picBuffer; }
    void SetPicture(const QImage& picture);
    bool UseQuickBar() const { return m_UseQuickBar; }
    void SetUseQuickBar(bool value);
    double Zoom() const { return m_Zoom; }
    void SetZoom(double value);

    // Methods.
    void Cls();
    void LoadImage(const QString& filePath = QString());
    void PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1 = {},
                      std::optional<float> height1 = {}, std::optional<float> x2 = {}, std::optional<float> y2 = {},
                      std::optional<float> width2 = {}, std::optional<float> height2 = {},
                      std::optional<int> opcode = {});
    void RecallPosition();
    void StorePosition();
    void UnloadImage();

    // The constituent controls, named as the control's design names them.
    Viewport* picMain;
    PictureView* picView;
    QScrollBar* hscPicture;
    QScrollBar* vscPicture;
    QWidget* picTemp;
    HoverBar* tbrQuickFloat;
    QTimer* timToolbar;
    QImage picBuffer;  // the loaded picture, source of every rendering (null: none)

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel scrolls the picture (with Shift, or a sideways wheel, across).
    void wheelEvent(QWheelEvent* event) override;

private:
    // Raises an event; the host may change the arguments.
    void raiseEvent(component::DispId event, QVariantList& arguments);
    void raiseEvent(component::DispId event);
    void notify(const char* property);
    void enableHoverTimer();
    // The steps the lets share with reading stored properties.
    void colourView(ColourValue value, const QColor& colour);
    void applyMousePointer(int value);

    // The view engine and its widgets.
    void ResetView();
    void ApplyZoom();
    void picMain_Resize();
    void hscPicture_Change(int qtValue);
    void vscPicture_Change(int qtValue);
    void showLayout();
    void showBar(QScrollBar* bar, const ScrollBar& state);
    void fitMetrics();

    // Mouse, keys, panning and the hover bar.
    void connectView();
    void picView_MouseDown(int& button, int& shift, float& x, float& y, QPointF global);
    void picView_MouseMove(int& button, int& shift, float& x, float& y, QPointF global);
    void picView_MouseUp(int& button, int& shift, float& x, float& y, QPointF global);
    void raiseMouse(component::DispId event, int& button, int& shift, float& x, float& y);
    QPoint viewportPosition(QPointF global) const;
    void setViewPointer(bool dragging);
    void timToolbar_Timer();
    bool cursorOverControl() const;
    void tbrQuickFloat_ButtonClick(int index);

    ViewEngine engine_;
    ScrollFix scrollFix_;
    component::IControlSite* site_ = nullptr;
    EventReceiver events_;
    int raising_ = 0;
    ColourValue backColor_ = kApplicationWorkspace;
    int mousePointer_ = kDefaultPointer;

    double m_Zoom = 0;
    QString m_FilePath;
    int m_OrigHeight = 0;
    int m_OrigWidth = 0;
    bool m_AllowZoomOut = false;
    bool m_AllowZoomIn = false;
    bool m_UseQuickBar = false;
    int m_HMax = 0;
    int m_HValue = 0;
    int m_VMax = 0;
    int m_VValue = 0;
    bool m_Dragging = false;
    int m_LastX = 0;
    int m_LastY = 0;
    bool m_PanActive = false;
};

}  // namespace lumivex
