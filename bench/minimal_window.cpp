// The anchor of the start-up measurement: the least a Qt Widgets program does to show a
// window with a line of text and save it as a PNG picture.
//   minimal_window OUT.png WIDTH HEIGHT
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) return 64;
  QLabel window(QStringLiteral("Mivo"));
  window.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  window.show();
  return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
