#pragma once
#include "platform/forms/Form.h"

#include <QFrame>
#include <QLineEdit>
#include <QTimer>

class QLabel;

namespace import {

// The small prompt for the delimiter of a delimited text file: Enter reads
// the file chosen before (gCsvFile), Esc goes back to the start screen.
// Its white frame blinks until the user types.
class frmDelimeter : public platform::Form {
    Q_OBJECT
public:
    frmDelimeter();
    void Form_Load() override;

    QLineEdit* txtDelimeter = nullptr;  // the delimiter, "," to begin with
    QFrame* Shape1 = nullptr;           // the white frame that blinks until the user types
    QLabel* Label1 = nullptr;           // the hint under the box: Enter reads, Esc goes back
    QTimer Timer1;                      // blinks Shape1

    void Timer1_Timer();
    void txtDelimeter_Change();
    void txtDelimeter_KeyDown(int keyCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyThemeDelimeter();
};

}  // namespace import
