#pragma once
#include <QObject>
#include <QString>

namespace state {

// The page the chart goes on: its size and orientation as the designer
// made it (the canvas's page starts from them) and the paper the printer is
// asked for. The designer and the canvas's option pane set it, printing
// reads it. Everything starts empty or zero, as at program start.
struct PageSetup {
    // The size in inches, height the long side of a portrait page.
    double heightInches = 0;
    double widthInches = 0;
    int orientation = 0;  // 0 portrait, 1 landscape
    int sizeOption = 0;   // PageSizeOption: 0 A4, 1 A3, 2 B4, 3 B5, 4 custom
    // The printer's codes: paper "9" A4, "8" A3, "12" B4, "13" B5, "256"
    // custom; orientation "1" portrait, "2" landscape. The paper turns with
    // the page only where the user turns it, so the codes stand apart from
    // the page's own orientation.
    QString paperSizeCode;
    QString paperOrientation;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// The project's one page. Each setter changes its part and announces the
// new page through Changed, once, when something did change.
class ProjectPage : public QObject {
    Q_OBJECT
public:
    const PageSetup& Setup() const { return page_; }

    void Set(const PageSetup& page);
    // The size and the orientation together, as the page picture takes them.
    void SetPage(double heightInches, double widthInches, int orientation);
    void SetSize(double heightInches, double widthInches);
    void SetOrientation(int orientation);
    void SetSizeOption(int sizeOption);
    void SetPaperSizeCode(const QString& code);
    void SetPaperOrientation(const QString& code);

signals:
    void Changed(const state::PageSetup& page);

private:
    PageSetup page_;
};

// The page of the program's project.
ProjectPage& Page();

}  // namespace state
