/*
 * Checks the control's properties from outside: defaults, conversion of assigned values, change
 * notifications, saving and loading through a property bag, and lookup of members by name. Values
 * go in through Let or Set, which report an HResult and an error number, or through Load, which
 * skips what it cannot read. Tests then read them back with Get. Hosts are created inside the
 * tests, and a control gets either InitNew or Load as its start, except in the lookup test, which
 * needs neither.
 */
#include "picturecontrol/ControlHost.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace control_testing;
using namespace component;

namespace {

// The value has its top bit set and so lies beyond the positive range of a signed 32-bit integer.
// The cast makes it the negative number that BackColor is compared with.
constexpr qint32 kWorkspace = qint32(0x8000000Cu);

}  // namespace

// Zoom starts at 0, not at 100; the 100 comes only with a picture. These defaults also decide what
// Save leaves out, so changing one changes the meaning of data already stored without that
// property.
TEST(LumivexProperties, ANewControlHasItsDefaults) {
    Host host;
    ASSERT_TRUE(host.control);
    ASSERT_EQ(host.control->InitNew(), S_OK);
    struct Case {
        DispId id;
        QVariant expected;
    } cases[] = {
        {member::AllowZoomOut, false}, {member::AllowZoomIn, false}, {member::AutoRedraw, true},
        {member::BackColor, kWorkspace}, {member::Enabled, true}, {member::HasDC, true},
        {member::MousePointer, 0}, {member::PanActive, false}, {member::UseQuickBar, false},
        {member::Zoom, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOfId(lumivex::kMembers, c.id).toStdString());
        // Starts as a failure, so a Get that never fills in the result does not pass.
        HResult hr = E_FAIL;
        const QVariant value = host.control->Get(c.id, &hr);
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(value, c.expected);
    }
    EXPECT_TRUE(host.control->Get(member::Picture).value<QImage>().isNull());
    ASSERT_NE(host.View(), nullptr);
    EXPECT_TRUE(host.widget()->isAncestorOf(host.View())) << "hwnd is the view inside the control";
    EXPECT_NE(host.View(), host.widget());
    PropertyBag bag;
    host.control->Save(bag);
    EXPECT_TRUE(bag.isEmpty()) << "only values that differ from their defaults are written";
}

// Refusals come in two kinds. A value that cannot be converted returns its own code and leaves the
// error number at 0; one that converts but is not allowed returns DISP_E_EXCEPTION with number
// 380. So pointer 70000 fails as an overflow, being above 32767, before anyone asks whether such a
// pointer exists, while 50 gets as far as that question.
TEST(LumivexProperties, LetsConvertTheirValuesAndRefuseWhatDoesNotFit) {
    struct Case {
        const char* what;
        DispId id;
        QVariant value;
        HResult result;
        int errorNumber;
        QVariant after;
    } cases[] = {
        {"Boolean text", member::AllowZoomIn, QStringLiteral("True"), S_OK, 0, true},
        {"a number as Boolean", member::AllowZoomOut, -1, S_OK, 0, true},
        {"not a Boolean", member::PanActive, QStringLiteral("maybe"), DISP_E_TYPEMISMATCH, 0, false},
        {"a 16-bit zoom", member::Zoom, QVariant::fromValue<short>(60), S_OK, 0, 60.0},
        {"zoom text", member::Zoom, QStringLiteral("abc"), DISP_E_TYPEMISMATCH, 0, 0.0},
        {"an unsigned colour", member::BackColor, 0xFFu, S_OK, 0, 0xFF},
        {"an unknown system colour", member::BackColor, qint64(0x80000050u), DISP_E_EXCEPTION, 380, kWorkspace},
        {"a colour with a stray top byte", member::BackColor, 0x01000000, DISP_E_EXCEPTION, 380, kWorkspace},
        {"a custom pointer", member::MousePointer, 99, S_OK, 0, 99},
        {"no such pointer", member::MousePointer, 50, DISP_E_EXCEPTION, 380, 0},
        {"a pointer beyond 16 bits", member::MousePointer, 70000, DISP_E_OVERFLOW, 0, 0},
        {"a read-only property", member::HasDC, false, DISP_E_MEMBERNOTFOUND, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new control for each case, so that after a refusal the expected value is simply the
        // default.
        Host host;
        host.control->InitNew();
        ErrorInfo error;
        EXPECT_EQ(host.control->Let(c.id, c.value, &error), c.result);
        EXPECT_EQ(error.number, c.errorNumber);
        EXPECT_EQ(host.control->Get(c.id), c.after);
    }
}

TEST(LumivexProperties, LetsNotifyTheHostButZoomDoesNot) {
    Host host;
    host.control->InitNew();
    // Each value differs from its default, so every one of these is a real change. Whether letting
    // the same value again notifies is left open.
    for (const auto& [id, value] : std::vector<std::pair<DispId, QVariant>>{
             {member::AllowZoomOut, true}, {member::AllowZoomIn, true}, {member::AutoRedraw, false},
             {member::BackColor, 0xFF}, {member::Enabled, false}, {member::MousePointer, 2},
             {member::PanActive, true}, {member::UseQuickBar, true}, {member::Zoom, 50}})
        ASSERT_EQ(host.control->Let(id, value), S_OK);
    // Comparing the whole list also fixes the order, rules out duplicates and shows that InitNew
    // notifies nothing.
    EXPECT_EQ(host.changed, QStringList({"AllowZoomOut", "AllowZoomIn", "AutoRedraw", "BackColor", "Enabled",
                                          "MousePointer", "PanActive", "UseQuickBar"}));
}

TEST(LumivexProperties, SavedPropertiesComeBackInANewControl) {
    // None of these is a default, since Save would leave a default out and the test would then
    // prove nothing about it.
    const std::vector<std::pair<DispId, QVariant>> values{
        {member::AutoRedraw, false},  {member::BackColor, 0x00FF00}, {member::Enabled, false},
        {member::MousePointer, 2},    {member::AllowZoomIn, true},   {member::AllowZoomOut, true},
        {member::UseQuickBar, true},  {member::PanActive, true},
    };
    PropertyBag bag;
    {
        // The first control is gone before the second one loads, so the values can only have
        // travelled through the bag.
        Host first;
        first.control->InitNew();
        for (const auto& [id, value] : values) ASSERT_EQ(first.control->Let(id, value), S_OK);
        first.control->Save(bag);
    }
    // The keys are expected in alphabetical order, not in the order of the lets above.
    EXPECT_EQ(bag.keys(), QStringList({"AllowZoomIn", "AllowZoomOut", "AutoRedraw", "BackColor", "Enabled",
                                       "MousePointer", "PanActive", "UseQuickBar"}));
    Host second;
    second.control->Load(bag);
    for (const auto& [id, value] : values) {
        SCOPED_TRACE(NameOfId(lumivex::kMembers, id).toStdString());
        EXPECT_EQ(second.control->Get(id), value);
    }
}

TEST(LumivexProperties, StoredDataInLowerCaseSetsOnlyWhatItNames) {
    // As the print preview keeps its control: both zoom flags, the rest at defaults.
    Host host;
    // The text "-1" counts as True. The unreadable pointer does not stop the load, whereas the
    // same kind of text given to Let is refused with a type mismatch.
    host.control->Load({{"allowzoomin", QStringLiteral("-1")}, {"allowzoomout", true},
                        {"mousepointer", QStringLiteral("not a number")}});
    EXPECT_EQ(host.control->Get(member::AllowZoomIn), true);
    EXPECT_EQ(host.control->Get(member::AllowZoomOut), true);
    EXPECT_EQ(host.control->Get(member::UseQuickBar), false);
    EXPECT_EQ(host.control->Get(member::PanActive), false);
    EXPECT_EQ(host.control->Get(member::MousePointer), 0) << "a value that cannot be read is skipped";
    EXPECT_EQ(host.control->Get(member::BackColor), kWorkspace);
}

TEST(LumivexProperties, BackColorLetColoursTheWholeViewportStoredColourOnlyTheView) {
    // Red is 0x0000FF for the control, with red in the lowest byte, the reverse of the usual
    // 0xRRGGBB notation.
    const QColor red(Qt::red);
    const auto colourOf = [](QWidget* w) { return w->palette().color(QPalette::Window); };

    Host set;
    set.control->InitNew();
    set.Show();
    ASSERT_EQ(set.control->Let(member::BackColor, 0x0000FF), S_OK);
    // The view sits in a client widget, which in turn sits in the viewport, so two steps up from
    // the view reach the viewport.
    QWidget* client = set.View()->parentWidget();
    EXPECT_EQ(colourOf(client->parentWidget()), red) << "viewport";
    EXPECT_EQ(colourOf(client), red);
    EXPECT_EQ(set.control->Get(member::Image).value<QImage>().isNull(), true) << "no picture yet";

    Host stored;
    // The same colour comes in through Load instead of Let. The property reads back equal both
    // ways; only the widgets around the view differ.
    stored.control->Load({{"BackColor", 0x0000FF}});
    QWidget* storedClient = stored.View()->parentWidget();
    EXPECT_NE(colourOf(storedClient->parentWidget()), red) << "only the view takes a stored colour";
    EXPECT_EQ(stored.control->Get(member::BackColor), 0x0000FF);
}

// The property keeps the exact double and only the event's argument is rounded: 12.5 is reported
// as 12, but 13.5 as 14. Negative zooms are stored and reported as well.
TEST(LumivexProperties, ZoomIsStoredAndReportedRoundedHalvesToEven) {
    Host host;
    host.control->InitNew();
    struct Case {
        double zoom;
        int reported;
    } cases[] = {{12.5, 12}, {13.5, 14}, {100, 100}, {60.4, 60}, {-5, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        ASSERT_EQ(host.control->Let(member::Zoom, c.zoom), S_OK);
        EXPECT_EQ(host.control->Get(member::Zoom).toDouble(), c.zoom);
        ASSERT_NE(host.Last(event::ZoomChanged), nullptr);
        EXPECT_EQ(host.Last(event::ZoomChanged)->arguments, QVariantList{c.reported});
    }
    // Beyond 32 bits the value is stored but cannot be reported.
    ErrorInfo error;
    // The value is stored before it is reported, so this failed Let has still changed the
    // property. Callers cannot take an error from Zoom to mean that nothing happened.
    EXPECT_EQ(host.control->Let(member::Zoom, 1e12, &error), DISP_E_EXCEPTION);
    EXPECT_EQ(error.number, 6);
    EXPECT_EQ(host.control->Get(member::Zoom).toDouble(), 1e12);
}

TEST(LumivexProperties, MembersAreFoundByFixedIdentifierOrByNameInAnyCase) {
    Host host;
    EXPECT_EQ(host.control->IdOfName("zoom"), member::Zoom);
    EXPECT_EQ(host.control->IdOfName("LOADIMAGE"), member::LoadImage);
    EXPECT_EQ(host.control->IdOfName("Nothing"), DISPID_UNKNOWN);
    QVariantList none;
    EXPECT_EQ(host.control->InvokeMember(0x12345, DISPATCH_METHOD, none), DISP_E_MEMBERNOTFOUND);
    // Cls takes no arguments, and a surplus one is refused instead of ignored.
    EXPECT_EQ(host.control->Call(member::Cls, {1}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(host.control->Let(member::Picture, QImage(2, 2, QImage::Format_RGB32)), DISP_E_MEMBERNOTFOUND)
        << "a picture is set, not let";
    // Set is the right way to assign a picture, so here it is the type of the value that is
    // refused, not the member.
    EXPECT_EQ(host.control->Set(member::Picture, 5), DISP_E_TYPEMISMATCH);
}
