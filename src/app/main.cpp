// The viewer's entry point: one window per user; a second start brings the first one
// forward and leaves.
#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/demo.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "platform/registry_value.h"
#include "platform/unsaved_settings_store.h"

namespace {

// The end of the process once the event loop is over and the window is gone (its
// destructor stops the GPS reader and the route step task). Every file the program
// writes is complete by then: settings are written atomically as they change, the maps'
// states at Quit. Taking down Qt and every static object would only give back memory
// the system takes back anyway, so that is skipped, unless Qt still holds the
// clipboard: its teardown hands the contents to the desktop.
int Leave(int code) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->ownsClipboard() || clipboard->ownsSelection()) return code;
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt hands the user's locale to the C library as well; numbers the program writes
  // keep the "C" form (their writers take it anyway, this covers any other).
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("mivo"));
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption demo(QStringLiteral("demo"),
                                QStringLiteral("Open a map, select a station, save the window "
                                               "as a PNG picture and quit."),
                                QStringLiteral("picture"));
  const QCommandLineOption map(QStringLiteral("map"),
                               QStringLiteral("With --demo: the map to open (default: the first)."),
                               QStringLiteral("name"));
  const QCommandLineOption size(QStringLiteral("size"),
                                QStringLiteral("With --demo: the window size, e.g. 1280x800."),
                                QStringLiteral("WxH"));
  const QCommandLineOption zoom(QStringLiteral("zoom"),
                                QStringLiteral("With --demo: the zoom in percent, e.g. 200."),
                                QStringLiteral("percent"));
  const QCommandLineOption route(QStringLiteral("route"),
                                 QStringLiteral("With --demo: plan the journey FROM|TO (station "
                                                "names) and show its overview."),
                                 QStringLiteral("FROM|TO"));
  const QCommandLineOption other(QStringLiteral("other-answer"),
                                 QStringLiteral("With --demo and --route: show the journey's "
                                                "other answer (quickest or fewest changes)."));
  const QCommandLineOption reach(QStringLiteral("reach"),
                                 QStringLiteral("With --demo: the reach map from this station."),
                                 QStringLiteral("station"));
  const QCommandLineOption meet(QStringLiteral("meet"),
                                QStringLiteral("With --demo: where stations A and B should meet."),
                                QStringLiteral("A|B"));
  const QCommandLineOption paneLines(QStringLiteral("pane-lines"),
                                     QStringLiteral("With --demo: the information pane's height "
                                                    "in lines of text."),
                                     QStringLiteral("lines"));
  parser.addOptions({demo, map, size, zoom, route, other, reach, meet, paneLines});
  parser.process(app);

  if (parser.isSet(demo)) {
    // A picture is taken with the user's options, and leaves them as they were.
    UnsavedSettingsStore settings(CurrentSettingsStore());
    ScopedSettingsStore useSettings(&settings);
    int code = 0;
    {
      MainWindow window;
      const QStringList parts = parser.value(size).split(u'x');
      if (parts.size() == 2) window.resize(parts[0].toInt(), parts[1].toInt());
      DemoRequest request;
      request.mapName = parser.value(map);
      request.picturePath = parser.value(demo);
      request.zoomPercent = parser.value(zoom).toInt();
      const QStringList ends = parser.value(route).split(u'|');
      if (ends.size() == 2) request.routeFrom = ends[0], request.routeTo = ends[1];
      request.otherAnswer = parser.isSet(other);
      request.paneLines = parser.value(paneLines).toInt();
      request.reachFrom = parser.value(reach);
      const QStringList meeting = parser.value(meet).split(u'|');
      if (meeting.size() == 2) request.meetA = meeting[0], request.meetB = meeting[1];
      RunDemo(window, request);
      window.show();
      code = app.exec();
    }
    return Leave(code);
  }

  int code = 0;
  {
    // Gone before the process ends: it takes its socket file with it.
    SingleInstance instance;
    if (instance.AnotherIsRunning()) return 0;
    MainWindow window;
    instance.Listen([&window] {
      window.showNormal();
      window.raise();
      window.activateWindow();
    });
    window.show();
    code = app.exec();
  }
  return Leave(code);
}
