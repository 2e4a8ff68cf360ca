/*
 * Checks that options are saved and loaded through whichever settings store is scoped in: every
 * name in one fixed table order, text as strings, the baud rate as a dword. Values that are
 * missing or too big leave fields as they were, a missing or damaged settings file gives defaults,
 * and failed writes pass unnoticed. OrderStore records each name asked for, and Sample sets every
 * field away from its default so a skipped field shows up.
 */
#include "viewer/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_settings_store.h"
#include "platform/registry_value.h"
#include "support/memory_settings_store.h"
#include "support/temp_dir.h"

namespace {

// Remembers the order of the names it was asked for.
class OrderStore : public MemorySettingsStore {
 public:
  bool Read(std::u16string_view key, std::u16string_view name, SettingValue* out) override {
    order.emplace_back(name);
    return MemorySettingsStore::Read(key, name, out);
  }
  bool Write(std::u16string_view key, std::u16string_view name,
             const SettingValue& value) override {
    order.emplace_back(name);
    return MemorySettingsStore::Write(key, name, value);
  }
  std::vector<std::u16string> order;
};

// Eleven names, which is also the number of writes counted when every write fails.
const std::vector<std::u16string> kTableOrder = {
    kNoSoundOption,       kTripModeOption,     kListStopsOption,          kListAlternatesOption,
    kLoadLastMapOption,   kAutoStartGpsOption, kNoNavigationWindowOption, kHideUserLocationsOption,
    kLastMapLoadedOption, kGpsPortNameOption,  kGpsBaudRateOption};

Options Sample() {
  Options o;
  o.noSound = 1, o.tripMode = 1, o.listStops = 2, o.listAlternates = 3, o.loadLastMap = 1;
  o.autoStartGps = 1, o.noNavigationWindow = 1, o.hideUserLocations = 1, o.gpsBaudRate = 4800;
  // The quotes, slash and accented letter check that text comes back unchanged after a save and
  // load.
  std::u16string_view map = u"Metro \"North\" / Caf\u00e9";
  std::copy(map.begin(), map.end(), o.lastMapLoaded);
  std::u16string_view port = u"/dev/ttyUSB0";
  std::copy(port.begin(), port.end(), o.gpsPortName);
  return o;
}

void ExpectSame(const Options& a, const Options& b) {
  EXPECT_EQ(a.noSound, b.noSound);
  EXPECT_EQ(a.tripMode, b.tripMode);
  EXPECT_EQ(a.listStops, b.listStops);
  EXPECT_EQ(a.listAlternates, b.listAlternates);
  EXPECT_EQ(a.loadLastMap, b.loadLastMap);
  EXPECT_EQ(a.autoStartGps, b.autoStartGps);
  EXPECT_EQ(a.noNavigationWindow, b.noNavigationWindow);
  EXPECT_EQ(a.hideUserLocations, b.hideUserLocations);
  EXPECT_EQ(std::u16string(a.lastMapLoaded), std::u16string(b.lastMapLoaded));
  EXPECT_EQ(std::u16string(a.gpsPortName), std::u16string(b.gpsPortName));
  EXPECT_EQ(a.gpsBaudRate, b.gpsBaudRate);
}

TEST(OptionsTest, ReadAndWrittenInTableOrderWithTheirTypesAndSizes) {
  OrderStore store;
  ScopedSettingsStore scope(&store);
  Options saved = Sample();
  SaveOptions(saved);
  EXPECT_EQ(store.order, kTableOrder);
  const SettingValue& port = store.values.at({kRegistryKey, kGpsPortNameOption});
  EXPECT_EQ(port.type, kSettingTypeString);
  // The twelve characters of the port name plus the terminating zero, two bytes each.
  EXPECT_EQ(port.bytes.size(), (12u + 1) * 2);
  const SettingValue& baud = store.values.at({kRegistryKey, kGpsBaudRateOption});
  EXPECT_EQ(baud.type, kSettingTypeDword);
  EXPECT_EQ(baud.bytes.size(), 4u);

  store.order.clear();
  Options loaded;
  LoadOptions(loaded);
  EXPECT_EQ(store.order, kTableOrder);
  ExpectSame(loaded, saved);
}

TEST(OptionsTest, MissingOrOversizedValuesKeepWhatTheFieldsHeld) {
  MemorySettingsStore store;
  ScopedSettingsStore scope(&store);
  // 256 characters with the zero is 514 bytes: one more than the 512 read for it.
  std::u16string tooLong(256, u'x');
  WriteTextValue(kLastMapLoadedOption, tooLong.c_str());
  std::u16string fits(255, u'y');
  WriteTextValue(kGpsPortNameOption, fits.c_str());
  // Five bytes cannot be a four-byte dword, so the baud rate keeps Sample's 4800.
  store.values[{kRegistryKey, kGpsBaudRateOption}] = SettingValue{kSettingTypeDword, "12345"};
  // Loading over Sample shows that unreadable values keep what the fields held; only the
  // 255-character port name fits and replaces its field.
  Options options = Sample();
  LoadOptions(options);
  Options expected = Sample();
  std::copy(fits.begin(), fits.end(), expected.gpsPortName);
  expected.gpsPortName[fits.size()] = 0;
  ExpectSame(options, expected);
}

TEST(OptionsTest, FirstStartRunsWithEverythingOffAndCreatesTheKey) {
  TempDir dir;
  FileSettingsStore store(dir.File("cfg"));
  ScopedSettingsStore scope(&store);
  Options options;
  LoadOptions(options);
  ExpectSame(options, Options());
  // Loading alone creates the settings file, so the key exists after a first start.
  EXPECT_TRUE(std::filesystem::exists(dir.File("cfg/settings.conf")));
}

TEST(OptionsTest, GarbageSettingsFileLoadsDefaultsAndSavesCleanly) {
  TempDir dir;
  // A value before any key header, an unterminated header, 3000 arbitrary bytes and a value after
  // them must all be ignored, and saving afterwards must write a file that loads back intact.
  std::string garbage = "\"No Sound Option\" = dword 1\n[Software\\Quorvel\\Mivo 2\n";
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  garbage += "\n\"Trip Mode Option\" = dword 1\n";  // after no valid key header
  dir.Write("cfg/settings.conf", garbage);
  FileSettingsStore store(dir.File("cfg"));
  ScopedSettingsStore scope(&store);
  Options options;
  LoadOptions(options);
  ExpectSame(options, Options());
  Options saved = Sample();
  SaveOptions(saved);
  Options again;
  LoadOptions(again);
  ExpectSame(again, saved);
}

TEST(OptionsTest, UnwritableStoreLosesWritesSilently) {
  MemorySettingsStore store;
  // Every one of the eleven writes is still attempted although none is stored, and SaveOptions
  // reports nothing.
  store.failWrites = true;
  ScopedSettingsStore scope(&store);
  SaveOptions(Sample());
  EXPECT_TRUE(store.values.empty());
  EXPECT_EQ(store.writes, 11);
}

}  // namespace
