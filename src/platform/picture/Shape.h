#pragma once
#include <QWidget>
#include <cstdint>

namespace platform {

// A rectangle shape control: only its border is drawn, inside its bounds;
// it takes no mouse input, so what lies under it stays reachable.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum BorderStyleValue : int { vbBSSolid = 1, vbBSDash = 2, vbBSDot = 3 };

    explicit Shape(QWidget* parent = nullptr);

    int BorderStyle = vbBSSolid;
    int32_t BorderColor = 0;
    int BorderWidth = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
