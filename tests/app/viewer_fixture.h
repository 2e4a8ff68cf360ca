// The viewer started on maps written into a test's folder, with message boxes recorded,
// waits made instant and the start's Select Map screen answered by the test.
#pragma once

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/select_map_screen.h"
#include "database/map.h"
#include "database/map_state.h"
#include "mapview/image.h"
#include "platform/wide_text.h"
#include "support/map_fixture.h"
#include "support/recording_ui_services.h"
#include "support/temp_dir.h"
#include "viewer/options.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TempDir>();
    qputenv("MIVO_CONFIG_DIR", QByteArray::fromStdString(config_->path()));
    qputenv("MIVO_MAPS", QByteArray::fromStdString(maps_.path()));
    ProcessOptions() = Options();
  }
  void TearDown() override { window_.reset(); }

  // Starts the viewer; `choose` acts on the start's Select Map screen.
  void Start(std::function<void(SelectMapScreen&)> choose) {
    window_ = std::make_unique<MainWindow>(&ui_);
    window_->wait = [](int) {};
    window_->runScreen = [this, choose](Screen& screen) {
      auto& select = static_cast<SelectMapScreen&>(screen);
      ++screensShown_;
      title_ = window_->windowTitle();
      choose(select);
      return select.result();
    };
    window_->resize(480, 640);
    window_->show();
    QCoreApplication::processEvents();  // the start's posted Select Map
    // A map opens the first time where its names can be read; these tests start from
    // the view a map left at 100 % on its picture's centre opens with.
    if (CMap* map = window_->state().currentMap; map && map->view) {
      map->view->SetZoomAtMost(100);
      map->view->PositionView(nullptr, nullptr);
      RememberView(*map);
      window_->RefreshView();
    }
  }

  Location* Named(const char* name) { return LocationNamed(*window_->state().currentMap, name); }

  MapPoint WindowPointOf(const Location* location) {
    MapPoint point{location->x(), location->y()};
    EXPECT_TRUE(window_->state().currentMap->view->PictureToWindow(&point));
    return point;
  }

  uint32_t Pixel(int x, int y) { return CImage::Buffer().Row(y)[x]; }

  static void PressEnter(SelectMapScreen& screen) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.list(), &enter);
    QCoreApplication::processEvents();  // the posted OK
  }

  TempDir maps_;
  std::unique_ptr<TempDir> config_;
  RecordingUiServices ui_;
  std::unique_ptr<MainWindow> window_;
  int screensShown_ = 0;
  QString title_;
};
