/*
 * Builds the GPS options screen and runs its port test. Test stores the shown port and speed,
 * opens a raw-mode CGpsReceiver held in state_.gpsReceiver, and arms a one-shot silence check.
 * Sentences arrive on the reader thread through PostGpsSentence and are queued onto the screen's
 * thread before ShowSentence appends them. StopTest alone stops and deletes the receiver; the
 * toggle, a failed open, closing and the destructor all go through it.
 */
#include "gps/gps_options_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "database/code_page_1252.h"
#include "gps/gps_receiver.h"
#include "gps/nmea_format.h"
#include "gps/serial_port_list.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/options.h"

GpsOptionsScreen::GpsOptionsScreen(Options& options, AppState& state,
                                   const std::vector<std::u16string>& ports,
                                   QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent), options_(options), state_(state) {
  auto* grid = new QGridLayout();
  baud_ = new QComboBox(this);
  // Each item's data is the rate itself, so findData and currentData deal in rates, not list
  // positions.
  for (int rate : kBaudRates) baud_->addItem(QString::number(rate), rate);
  test_ = new QPushButton(QString::fromUtf16(kTestCaption), this);
  auto* defaults = new QPushButton(QString::fromUtf16(kDefaultsCaption), this);
  port_ = new QComboBox(this);
  // Editable so a port missing from the list can be typed; NoInsert keeps typed names out of the
  // list while currentText still returns them.
  port_->setEditable(true);
  port_->setInsertPolicy(QComboBox::NoInsert);
  problem_ = NewProblemLabel();
  sentences_ = new QPlainTextEdit(this);
  sentences_->setReadOnly(true);
  sentences_->setLineWrapMode(QPlainTextEdit::NoWrap);
  grid->addWidget(new QLabel(QString::fromUtf16(kBaudRateLabel), this), 0, 0);
  grid->addWidget(baud_, 1, 0);
  grid->addWidget(test_, 1, 1);
  grid->addWidget(defaults, 1, 2);
  grid->addWidget(new QLabel(QString::fromUtf16(kPortLabel), this), 2, 0);
  grid->addWidget(port_, 3, 0, 1, 3);
  contentLayout()->addLayout(grid);
  contentLayout()->addWidget(problem_);
  contentLayout()->addWidget(sentences_, 1);
  InitScreen(QString::fromUtf16(kGpsOptionsTitle), BarKind::kBack, false);
  for (QWidget* box : {static_cast<QWidget*>(baud_), static_cast<QWidget*>(port_),
                       static_cast<QWidget*>(sentences_)}) {
    BlackOnWhite(box);
  }
  // Buttons go through Command, so a button and its command take the same path.
  connect(test_, &QPushButton::clicked, this, [this] { Command(IDM_GPS_TEST); });
  connect(defaults, &QPushButton::clicked, this, [this] { Command(IDM_GPS_DEFAULTS); });

  // Zero means never set and becomes 4800 before the list is matched, so it selects an item.
  if (options_.gpsBaudRate == 0) options_.gpsBaudRate = kDefaultBaudRate;
  // A stored rate that is not offered selects nothing; closing then stores the default.
  baud_->setCurrentIndex(baud_->findData(options_.gpsBaudRate));
  QStringList names;
  for (const std::u16string& name : ports) names << QString::fromStdU16String(name);
  // Names are listed sorted, whatever order `ports` comes in.
  names.sort();
  port_->addItems(names);
  // An empty stored name takes the default port, written into the options, not only shown.
  if (options_.gpsPortName[0] == 0) {
    CopyText(options_.gpsPortName, kGpsPortNameChars, kDefaultGpsPort);
  }
  port_->setEditText(QString::fromUtf16(options_.gpsPortName));
  // Sets the Test caption and clears testing_; it also stops and deletes any receiver already held
  // in state_.
  StopTest();
}

GpsOptionsScreen::~GpsOptionsScreen() {
  // The reader hands sentences to this screen: it must end before the screen does.
  StopTest();
}

void GpsOptionsScreen::StopTest() {
  if (state_.gpsReceiver != nullptr) {
    // Reading stops before the object is deleted, as its reader thread calls back into this
    // screen.
    state_.gpsReceiver->StopReading();
    delete state_.gpsReceiver;
    state_.gpsReceiver = nullptr;
  }
  testing_ = false;
  test_->setText(QString::fromUtf16(kTestCaption));
}

void GpsOptionsScreen::StoreOptions() {
  const QVariant rate = baud_->currentData();
  options_.gpsBaudRate = rate.isValid() ? rate.toInt() : kDefaultBaudRate;
  CopyText(options_.gpsPortName, kGpsPortNameChars, port_->currentText().toStdU16String());
}

void GpsOptionsScreen::Test() {
  // Test is a toggle: a press while testing only stops; otherwise any leftover receiver is gone
  // before a new one starts.
  const bool wasTesting = testing_;
  StopTest();
  if (wasTesting) return;
  sentences_->clear();
  problem_->hide();
  // Stored first so the port opened is the one on screen, typed text included.
  StoreOptions();
  auto* receiver = new CGpsReceiver(this, IDM_GPS_UPDATE_MSG);
  receiver->rawMode = 1;
  // Held in state_ before OpenPort so that StopTest can also delete it when the open fails.
  state_.gpsReceiver = receiver;
  if (receiver->OpenPort(options_.gpsPortName, options_.gpsBaudRate)) {
    testing_ = true;
    test_->setText(QString::fromUtf16(kStopCaption));
    // Each test gets a new run number that the timer compares. If test 1 is stopped and test 2
    // started within 3 s, run 1's timer fires, finds 1 != 2 and does nothing.
    const int run = ++testRun_;
    QTimer::singleShot(kTestSilenceMs, this, [this, run] {
      if (run == testRun_) CheckSilence();
    });
  } else {
    // The error text is copied before StopTest deletes the receiver.
    problem_->setText(QString::fromStdString(receiver->errorText));
    problem_->show();
    StopTest();
  }
}

void GpsOptionsScreen::CheckSilence() {
  // Noise at a wrong speed may still show as lines; only real sentences count.
  if (!testing_ || state_.gpsReceiver == nullptr || state_.gpsReceiver->sentencesSeen > 0) return;
  problem_->setText(QString::fromStdString(state_.gpsReceiver->NoDataText()));
  problem_->show();
}

void GpsOptionsScreen::PostGpsSentence(int command, std::string sentence) {
  // The sentence is moved into the lambda, which runs later on the screen's thread; testing_ is
  // checked only then, so sentences arriving after a stop are dropped.
  QMetaObject::invokeMethod(
      this,
      [this, command, sentence = std::move(sentence)] {
        if (command == IDM_GPS_UPDATE_MSG && testing_) ShowSentence(sentence);
      },
      Qt::QueuedConnection);
}

void GpsOptionsScreen::ShowSentence(const std::string& sentence) {
  QString text;
  // At most kNmeaSentenceBytes bytes are shown, each mapped through code page 1252 to one
  // character.
  for (size_t i = 0; i < sentence.size() && i < kNmeaSentenceBytes; ++i) {
    text += QChar(CodePage1252ToUnicode(static_cast<uint8_t>(sentence[i])));
  }
  // One sentence a line, the receiver's own line end dropped for the box's.
  while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
  sentences_->appendPlainText(text);
}

void GpsOptionsScreen::Command(int command) {
  switch (command) {
    case IDM_GPS_TEST:
      Test();
      break;
    case IDM_GPS_DEFAULTS:
      // Only the controls change here; StoreOptions picks them up later.
      baud_->setCurrentIndex(baud_->findData(kDefaultBaudRate));
      port_->setEditText(QString::fromUtf16(kDefaultGpsPort));
      break;
    case IDM_OK:
    case IDM_CANCEL:
      // The receiver goes before the screen closes; Cancel stores the controls just as OK does.
      StopTest();
      StoreOptions();
      CleanupScreen();
      done(command);
      break;
    default:
      break;
  }
}

// Closing the window keeps the edits, as OK does.
void GpsOptionsScreen::reject() { Command(IDM_OK); }
