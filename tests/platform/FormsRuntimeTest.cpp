/*
 * Exercises forms, controls, common dialogs and message boxes through the calls a program makes.
 * The form test shares one file-wide record with its probe form: the form tallies its loads and
 * unloads there and reads from it whether to refuse closing, so the test resets it first. The
 * dialog tests put a scripted service in place for their scope, queue answers in it and read back
 * what it recorded.
 */
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Counts {
    int loads = 0, unloads = 0;
    bool refuse = false;
};
// Kept outside the form, since the tallies must outlive each instance the registry drops.
Counts counts;

class frmProbe : public Form {
public:
    frmProbe() { setObjectName(QStringLiteral("frmProbe")); }
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override {
        ++counts.loads;
        // A window that refers to itself while loading must not load twice.
        Load<frmProbe>().value = 7;
    }
    // A nonzero cancel keeps the form loaded and stops the unload before Form_Unload runs.
    void Form_QueryUnload(int& cancel, int) override { cancel = counts.refuse ? 1 : 0; }
    void Form_Unload(int&) override { ++counts.unloads; }
    int value = 0;
};

}  // namespace

TEST(FormRegistry, LoadsAtFirstUseAndAnewAfterUnload) {
    counts = {};
    EXPECT_FALSE(IsLoaded<frmProbe>());
    // The 7 was stored through the nested Load in Form_Load, so both calls must have given the
    // same instance.
    EXPECT_EQ(Load<frmProbe>().value, 7);
    Load<frmProbe>();
    EXPECT_EQ(counts.loads, 1);

    counts.refuse = true;
    EXPECT_FALSE(Unload<frmProbe>());
    EXPECT_TRUE(IsLoaded<frmProbe>());

    counts.refuse = false;
    EXPECT_TRUE(Unload<frmProbe>());
    EXPECT_FALSE(IsLoaded<frmProbe>());
    EXPECT_EQ(counts.unloads, 1);
    Load<frmProbe>();
    EXPECT_EQ(counts.loads, 2);
    FormRegistry::Instance().DiscardAll();
    // Deferred deletes wait for an event loop, and none runs here, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Controls, CodeChangesRunTheClickHandler) {
    int clicks = 0;
    VbCheckBox check;
    check.Click = [&] { ++clicks; };
    check.SetValue(1);
    check.SetValue(1);  // unchanged: no click
    check.SetValue(0);
    EXPECT_EQ(clicks, 2);
    // Greyed from code only; the user's click on a greyed box ticks it.
    check.SetValue(2);
    EXPECT_EQ(check.Value(), 2);
    EXPECT_EQ(clicks, 3);
    check.click();
    EXPECT_EQ(check.Value(), 1);
    check.click();
    EXPECT_EQ(check.Value(), 0);
    // Three changes from code (to 1, 0 and 2) and two user clicks (2 to 1, 1 to 0).
    EXPECT_EQ(clicks, 5);

    QWidget group;
    VbOptionButton a(QString(), &group), b(QString(), &group);
    clicks = 0;
    a.Click = [&] { ++clicks; };
    a.SetValue(true);
    a.SetValue(true);  // on already: runs again
    a.SetValue(false); // switching off runs nothing
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(a.Value());

    VbListBox list;
    list.AddItem(QStringLiteral("x"));
    list.AddItem(QStringLiteral("y"));
    QString seen;
    // Reads the list from inside the handler: the new selection must be in place before Click
    // runs.
    list.Click = [&] { seen = list.Text(); };
    list.SetListIndex(1);
    EXPECT_EQ(seen, QStringLiteral("y"));
}

TEST(CommonDialog, CancelRaisesOnlyWhenAsked) {
    ScopedScriptedDialogs scripted;
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Zentrova|*.ztv");
    dialog.CancelError = true;
    try {
        // No answer is queued yet, which the scripted service treats as a cancel.
        dialog.ShowOpen();
        FAIL() << "cancel must raise";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), kErrCancel);
    }
    scripted.service.fileAnswers.push_back(QStringLiteral("/tmp/a.ztv"));
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/a.ztv"));
    EXPECT_EQ(scripted.service.files.back().kind, FileRequest::Save);
    // Label and pattern alternate between bars; a label already ending in its pattern doesn't get
    // it twice, and semicolons become spaces.
    EXPECT_EQ(ToQtFilter(QStringLiteral("Bitmap (*.bmp)|*.bmp|Pictures|*.jpg;*.png")),
              QStringLiteral("Bitmap (*.bmp);;Pictures (*.jpg *.png)"));
    EXPECT_EQ(ToQtFilter(QStringLiteral("PDF (*.pdf)")), QStringLiteral("PDF (*.pdf)"));
    // Blanks around the bars are kept, hence the doubled ones.
    EXPECT_EQ(ToQtFilter(QStringLiteral("CSV |*.csv|All Files | *.*")),
              QStringLiteral("CSV  (*.csv);;All Files  ( *.*)"));
}

TEST(MsgBox, UntitledBoxBearsTheProgramTitle) {
    ScopedScriptedDialogs scripted;
    scripted.service.messageAnswers.push_back(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Quit?"), vbYesNo + vbQuestion), vbNo);
    // The one queued answer is used up, so this box falls back to vbOK.
    EXPECT_EQ(MsgBox(QStringLiteral("Done")), vbOK);
    EXPECT_EQ(scripted.service.MessageLog(), (QStringList{"Quit? / Zentrova", "Done / Zentrova"}));
}
