/*
 * Holds the single process-wide Options object and moves its fields to and from the settings
 * store. LoadOptions and SaveOptions handle the same eleven values in the same order, each keeping
 * a SettingsBatch alive across all its calls.
 */
#include "viewer/options.h"

#include "platform/registry_value.h"

Options& ProcessOptions() {
  // A function-local static, so it is constructed on the first call and every caller shares the
  // same object.
  static Options options;
  return options;
}

void LoadOptions(Options& options) {
  SettingsBatch batch;
  ReadDwordValue(kNoSoundOption, &options.noSound);
  ReadDwordValue(kTripModeOption, &options.tripMode);
  ReadDwordValue(kListStopsOption, &options.listStops);
  ReadDwordValue(kListAlternatesOption, &options.listAlternates);
  ReadDwordValue(kLoadLastMapOption, &options.loadLastMap);
  ReadDwordValue(kAutoStartGpsOption, &options.autoStartGps);
  ReadDwordValue(kNoNavigationWindowOption, &options.noNavigationWindow);
  ReadDwordValue(kHideUserLocationsOption, &options.hideUserLocations);
  // The byte limit is twice the character count because each char16_t takes two bytes: 256
  // characters give 512 bytes.
  ReadTextValue(kLastMapLoadedOption, options.lastMapLoaded, kLastMapChars, kLastMapChars * 2);
  ReadTextValue(kGpsPortNameOption, options.gpsPortName, kGpsPortNameChars, kGpsPortNameChars * 2);
  ReadDwordValue(kGpsBaudRateOption, &options.gpsBaudRate);
}

void SaveOptions(const Options& options) {
  SettingsBatch batch;
  WriteDwordValue(kNoSoundOption, options.noSound);
  WriteDwordValue(kTripModeOption, options.tripMode);
  WriteDwordValue(kListStopsOption, options.listStops);
  WriteDwordValue(kListAlternatesOption, options.listAlternates);
  WriteDwordValue(kLoadLastMapOption, options.loadLastMap);
  WriteDwordValue(kAutoStartGpsOption, options.autoStartGps);
  WriteDwordValue(kNoNavigationWindowOption, options.noNavigationWindow);
  WriteDwordValue(kHideUserLocationsOption, options.hideUserLocations);
  WriteTextValue(kLastMapLoadedOption, options.lastMapLoaded);
  WriteTextValue(kGpsPortNameOption, options.gpsPortName);
  WriteDwordValue(kGpsBaudRateOption, options.gpsBaudRate);
}
