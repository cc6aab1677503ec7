#pragma once
// The built program started as a user starts it: a process of its own on
// the test services' X server, with its arguments (a project, say) on its
// command line, running from the build's program folder. What it shows is
// read from the X server, as another program on the desktop would see it.
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

class ProgramOnDesktop {
public:
    // Starts it; it ends with the test program if that ends first.
    explicit ProgramOnDesktop(const QStringList& arguments);
    // Ends the program (it has no way to be asked that would not prompt).
    ~ProgramOnDesktop();
    ProgramOnDesktop(const ProgramOnDesktop&) = delete;
    ProgramOnDesktop& operator=(const ProgramOnDesktop&) = delete;

    // Whether it is running; what it wrote to its output and error output.
    bool Running() const;
    QString Output();

    // Its top-level windows that the X server has on the screen: each one's
    // title and client area on the screen.
    struct ShownWindow {
        QString title;
        QRect client;
    };
    std::vector<ShownWindow> ShownWindows() const;
    // Whether the topmost window on the screen is one of its own, so that
    // what the screen shows where its windows stand is theirs.
    bool OnTop() const;

private:
    QProcess process_;
    QString output_;
};

}  // namespace testing_support
