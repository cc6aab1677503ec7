// The control as the program meets it: the library file loaded from its
// folder by the loader (this test program is not linked with it), the class
// created through the exported factory, called by fixed dispatch identifier.
#include "picturecontrol/ControlHost.h"
#include "platform/geometry/Units.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace control_testing;
using namespace component;

// Each case gets one stage further than the one before: no file, a file that cannot be loaded, a
// library lacking the entry points, and the real library asked for a class it does not have.
TEST(ControlLoader, LibrariesThatCannotServeTheClassFailCleanly) {
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken");
    QDir().mkpath(broken);
    // The file carries the control's own name, so the loader finds it and fails at loading, not at
    // the search.
    QFile garbage(QDir(broken).filePath(lumivex::kFileName));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a shared library");
    // Closing flushes the buffered text to disk before the loader opens the file.
    garbage.close();
    const QString foreign = folder.filePath("foreign");
    QDir().mkpath(foreign);
    // zlib is a genuine shared library, so it loads and only the search for the entry points can
    // fail. The test needs it at this path.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"),
                            QDir(foreign).filePath(lumivex::kFileName)));

    struct Case {
        const char* what;
        QString folder;
        Guid classId;
        const char* reason;
    } cases[] = {
        {"no file", folder.path(), lumivex::kClassId, "was not found"},
        {"not a library", broken, lumivex::kClassId, "could not be loaded"},
        {"a library without the entry points", foreign, lumivex::kClassId, "is not a control library"},
        {"a class the library does not serve", LibraryFolder(), lumivex::kDispatchId, "does not serve the class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_EQ(HostedControl::Create(c.folder, lumivex::kFileName, c.classId, &error), nullptr);
        // Only the telling part of the message is compared, so the rest of its wording may change.
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

TEST(ControlLoader, ServesTheControlByClassIdAndUnloadsWhenNothingLives) {
    auto library = ComponentLibrary::Open(LibraryFolder(), lumivex::kFileName);
    ASSERT_TRUE(library);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(library->GetClassObject(lumivex::kClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // Aggregation is refused for a non-null outer object, so the factory itself serves as one.
    IUnknown* outer = reinterpret_cast<IUnknown*>(factory);
    void* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IControl, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    // The factory is still held here, so this also shows that a factory pointer alone does not
    // count as something alive; the server lock below does.
    EXPECT_EQ(library->CanUnloadNow(), S_OK) << "a refused object leaves nothing alive";
    factory->LockServer(true);
    EXPECT_EQ(library->CanUnloadNow(), S_FALSE);
    factory->LockServer(false);
    // The factory's code lives in the library, so it must be released before the library is
    // closed.
    factory->Release();

    // The path is read first because reset() leaves no library to ask.
    const QByteArray file = QFile::encodeName(library->Path());
    library.reset();
    const auto loaded = [&] {
        // RTLD_NOLOAD gives a handle only if the file is already loaded and never loads it. A
        // handle it gives adds a reference, which must be closed again or the probe itself would
        // keep the library in memory.
        void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    EXPECT_FALSE(loaded()) << "nothing of the library lives: the file is unloaded";

    for (int round = 0; round < 2; ++round) {  // each round loads the file afresh
        SCOPED_TRACE(round);
        {
            // The inner block ends the host, and with it the control, before the check that the
            // file is unloaded.
            Host host;
            ASSERT_TRUE(host.control);
            EXPECT_EQ(host.control->Library().CanUnloadNow(), S_FALSE);
            EXPECT_EQ(host.control->IdOfName("LoadImage"), lumivex::member::LoadImage);
            host.control->InitNew();
            host.Show();
            EXPECT_EQ(host.control->Set(member::Picture, TestPicture({500, 400})), S_OK);
            Wait(120);  // the hover timer ticks
        }
        EXPECT_FALSE(loaded());
        Wait(20);  // nothing of the unloaded library is left to run
    }
}

TEST(ControlLoader, RegistrationIsAPerUserRecordThatUnregisteringRemoves) {
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Points the per-user configuration at a temporary folder, so that registering leaves the real
    // user's record alone.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    auto library = ComponentLibrary::Open(LibraryFolder(), lumivex::kFileName);
    ASSERT_TRUE(library);
    const QString record = config.filePath("Lumivex/LumivexCtl.registration");

    EXPECT_EQ(library->RegisterServer(), S_OK);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("ClassId=" + lumivex::kClassId.ToString()));
    EXPECT_TRUE(text.contains(QStringLiteral("ProgId=Lumivex.LumivexCtl")));
    EXPECT_TRUE(text.contains("InprocServer=" + QDir(LibraryFolder()).absoluteFilePath(lumivex::kFileName)));
    EXPECT_TRUE(text.contains("TypeLibrary=" + lumivex::kTypeLibraryId.ToString()));

    EXPECT_EQ(library->UnregisterServer(), S_OK);
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_EQ(library->UnregisterServer(), S_OK) << "nothing left to remove";
    // qgetenv returns a null array only for a variable that was not set; such a variable is
    // removed again, since setting it to an empty value would not be the same state.
    saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);
}

TEST(ControlLoader, GuidsReadBackAsTheyAreWritten) {
    const QString text = lumivex::kClassId.ToString();
    EXPECT_EQ(text, QStringLiteral("{13F17A81-55FF-4A76-A476-9A048F4DF92F}"));
    EXPECT_EQ(Guid::FromString(text), lumivex::kClassId);
    // Position 1 and length 36 cut off the braces, so this reads the bare form and lower-case
    // digits at once.
    EXPECT_EQ(Guid::FromString(text.mid(1, 36).toLower()), lumivex::kClassId);
    // The last group is one digit short here; in the next line it has its full length but ends in
    // two characters that are not hexadecimal.
    EXPECT_FALSE(Guid::FromString(u"{13F17A81-55FF-4A76-A476-9A048F4DF92}"));
    EXPECT_FALSE(Guid::FromString(u"{13F17A81-55FF-4A76-A476-9A048F4DF9ZZ}"));
}

// The print preview's road: stored properties with both zoom flags, the
// control sized from the window in twips, the scratch page loaded once,
// zoom 60, then up and down by 10 within 10 to 1000.
TEST(ControlLoader, DrivenAsThePrintPreviewDrivesIt) {
    QTemporaryDir programFolder;
    QDir(programFolder.path()).mkpath("temp");
    const QSize page(791, 1122);  // an A4 page of 8.24 x 11.69 inches at 96 pixels per inch
    const QString scratch = programFolder.filePath("temp/print1.bmp");
    ASSERT_TRUE(TestPicture(page).save(scratch, "BMP"));

    using platform::units::PixelsToTwips;
    using platform::units::TwipsToPixels;
    QWidget window;
    // At 15 twips to the pixel the window is 788 x 566 pixels.
    window.resize(TwipsToPixels(11820), TwipsToPixels(8490));
    QString error;
    auto PrintPic = HostedControl::Create(LibraryFolder(), lumivex::kFileName, lumivex::kClassId, &error);
    ASSERT_TRUE(PrintPic) << error.toStdString();
    std::vector<int> zooms;
    // Connected before Load, so that no zoom event is missed; the new zoom is the event's first
    // argument.
    PrintPic->onEvent = [&](DispId id, QVariantList& arguments) {
        if (id == event::ZoomChanged) zooms.push_back(arguments.value(0).toInt());
    };
    ASSERT_EQ(PrintPic->Load({{"allowzoomin", QStringLiteral("-1")}, {"allowzoomout", QStringLiteral("-1")}}), S_OK);
    QWidget* control = PrintPic->Widget();
    control->setParent(&window);
    const auto sizeControl = [&] {
        // The window size goes to twips and back because the margins of 300 and 2000 are twips.
        // The function is called again after each change of the window's size, as the control does
        // not follow the window by itself.
        control->setGeometry(TwipsToPixels(120), TwipsToPixels(1080),
                             TwipsToPixels(PixelsToTwips(window.width()) - 300),
                             TwipsToPixels(PixelsToTwips(window.height()) - 2000));
    };
    sizeControl();
    window.show();

    ASSERT_EQ(PrintPic->Call(member::LoadImage, {QDir::toNativeSeparators(scratch)}), S_OK);
    ASSERT_EQ(PrintPic->Let(member::Zoom, QVariant::fromValue<short>(60)), S_OK);
    // Each step starts from the zoom the control reports, not from a count kept here, so a value
    // the control had changed would show in the recorded events.
    const auto zoomIn = [&] {
        const double zoom = PrintPic->Get(member::Zoom).toDouble();
        if (zoom < 1000) PrintPic->Let(member::Zoom, zoom + 10);
    };
    const auto zoomOut = [&] {
        const double zoom = PrintPic->Get(member::Zoom).toDouble();
        if (zoom > 10) PrintPic->Let(member::Zoom, zoom - 10);
    };
    zoomIn();
    zoomOut();
    zoomOut();
    // The leading 100 is reported before the zoom is first set to 60; then one step up gives 70
    // and two steps down give 60 and 50.
    EXPECT_EQ(zooms, (std::vector<int>{100, 60, 70, 60, 50}));
    QWidget* view = qobject_cast<QWidget*>(PrintPic->Get(member::hwnd).value<QObject*>());
    ASSERT_TRUE(view);
    // 791 * 0.5 = 395.5 is rounded up to 396; 1122 * 0.5 is exactly 561.
    EXPECT_EQ(view->size(), QSize(396, 561));  // 50 percent of the page, rounded

    window.resize(900, 700);
    sizeControl();
    // 900 pixels are 13500 twips, less 300 makes 13200 or 880 pixels. 700 pixels are 10500 twips,
    // less 2000 makes 8500 or 566.67 pixels, cut to 566.
    EXPECT_EQ(control->size(), QSize(880, 566));  // 300 twips narrower, 2000 twips shorter than the window
    // The hover bar stays off: UseQuickBar keeps its default.
    QCursor::setPos(control->mapToGlobal(QPoint(100, 100)));
    Wait(250);
    // The hover bar is reached through one of its buttons: the parent of the first tool button
    // found is the bar.
    EXPECT_FALSE(control->findChild<QToolButton*>()->parentWidget()->isVisible());
    testing_support::SaveScreenshot(window, QStringLiteral("lumivex-print-preview"));
    PropertyBag saved;
    PrintPic->Save(saved);
    // The flags were read from the text "-1" and are saved as Booleans. The zoom of 50 and the
    // control's size add no entry.
    EXPECT_EQ(saved, (PropertyBag{{"AllowZoomIn", true}, {"AllowZoomOut", true}}));
}

// A small host window showing a picture zoomed with both bars and the hover
// bar; with ZV_SCREENSHOTS set the test saves what it shows.
TEST(ControlLoader, ShowsAZoomedPictureWithBarsAndTheHoverBar) {
    Host host(QSize(480, 340));
    ASSERT_TRUE(host.control);
    host.control->Load({{"UseQuickBar", true}, {"AllowZoomIn", true}, {"AllowZoomOut", true}, {"PanActive", true}});
    host.window.setWindowTitle(QStringLiteral("Lumivex"));
    host.Show();
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    ASSERT_TRUE(TestPicture({400, 300}).save(path, "BMP"));
    ASSERT_EQ(host.control->Call(member::LoadImage, {path}), S_OK);
    ASSERT_EQ(host.control->Let(member::Zoom, 150.0), S_OK);
    // Moving the pointer does not show the bar at once, so the check below waits for it.
    QCursor::setPos(host.widget()->mapToGlobal(QPoint(200, 150)));
    QWidget* hoverBar = host.widget()->findChild<QToolButton*>()->parentWidget();
    EXPECT_TRUE(WaitUntil([&] { return hoverBar->isVisible(); }));
    EXPECT_TRUE(host.Bar(Qt::Horizontal)->isVisible());
    EXPECT_TRUE(host.Bar(Qt::Vertical)->isVisible());
    // 150 percent of 400 x 300. This is larger than the 480 x 340 window both ways, which is why
    // both scroll bars show.
    EXPECT_EQ(host.View()->size(), QSize(600, 450));
    const QImage shot = host.window.grab().toImage();
    // The middle of the zoomed picture is in view, the viewport's grey is not.
    const QPoint centre = host.View()->mapTo(&host.window, QPoint(300, 225));
    EXPECT_EQ(shot.pixel(centre), host.control->Get(member::Image).value<QImage>().pixel(300, 225));
    testing_support::SaveScreenshot(host.window, QStringLiteral("lumivex-hosted"));
}
