#pragma once
#include <QString>
#include <QWidget>

namespace platform {

// How an unload was asked for, as the query-unload handlers tell it.
// kUnloadWithoutQuestion is the program's own: a step that has settled
// with the user already closes the window, which then asks nothing.
enum UnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
    kUnloadWithoutQuestion = 16,
};
enum WindowState : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// A window of the program. Each exists once, created by its first use
// through the form registry (which runs Form_Load) and destroyed by an
// unload (which runs Form_QueryUnload and Form_Unload first).
// Geometry is in twips, as the program lays its windows out.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // A child window lives in the main window's client area; the start
    // screen, the about window and the settings store are top-level.
    virtual bool IsMdiChild() const { return true; }
    // False for a window that is loaded but never shown (the settings store).
    virtual bool ShowsWhenLoaded() const { return IsMdiChild(); }

    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) {}
    virtual void Form_Unload(int& cancel) {}
    virtual void Form_Resize() {}

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ScaleWidth() const;   // client size in twips
    int ScaleHeight() const;
    void Move(int left, int top, int width = -1, int height = -1);
    void SetLeft(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    int WindowState() const;
    void SetWindowState(int state);

    // Shows the window; a child window also shows the main window.
    void Show();
    void Hide() { hide(); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { visible ? Show() : Hide(); }

    bool IsUnloading() const { return unloading_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FormRegistry;
    bool unloading_ = false;
    bool maximised_ = false;
};

}  // namespace platform
