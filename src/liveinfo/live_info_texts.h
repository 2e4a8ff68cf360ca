// The live-information page's fixed texts, tags and timings: the request's pieces, the
// reply's tags, the status pages the screen shows while a fetch runs or after it fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace live {

// --- Request ---------------------------------------------------------------
inline constexpr char16_t kRequestPath[] = u"/live_info/info.asp?";
inline constexpr char16_t kIdField[] = u"ID=";
inline constexpr char16_t kSystemAndMapFields[] = u"&OS=PPC2&Map=";
inline constexpr char16_t kRegistrationField[] = u"&Reg=2";
inline constexpr char kAgentName[] = "Mivo";
// The product code is a short text naming the map product.
inline constexpr int kProductCodeChars = 99;

// Settings (values of the application's key). There is no default server: the user
// sets one on the Options screen.
inline constexpr char16_t kServerSetting[] = u"Live Info Server";
inline constexpr char16_t kIdentificationSetting[] = u"Live Info ID";
inline constexpr int kSettingChars = 256;  // with the terminating zero

// --- Reply -----------------------------------------------------------------
inline constexpr char16_t kVersionTag[] = u"<live_info version=\"1.0\">";
inline constexpr char16_t kStatusCodeStart[] = u"<status_code>";
inline constexpr char16_t kStatusCodeEnd[] = u"</status_code>";
inline constexpr char16_t kTimeStart[] = u"<time>";
inline constexpr char16_t kTimeEnd[] = u"</time>";
inline constexpr char16_t kDescriptionStart[] = u"<html_description><![CDATA[";
inline constexpr char16_t kDescriptionEnd[] = u"]]></html_description>";
inline constexpr char16_t kStatusTextStart[] = u"<status_text><![CDATA[";
inline constexpr char16_t kStatusTextEnd[] = u"]]></status_text>";
inline constexpr int kSuccessCode = 1;
inline constexpr int kSuccessCodeToo = 2;
// A reply beyond this many bytes is cut there: the page is a few kilobytes.
inline constexpr int kReplyByteLimit = 4 * 1024 * 1024;
// The cache holds one page made from such a reply, in UTF-16: a larger file is not ours
// and is not read.
inline constexpr uint32_t kMaxCacheFileBytes = 2 * kReplyByteLimit + 4096;

// --- Pages -----------------------------------------------------------------
inline constexpr char16_t kTimeBefore[] = u"<font color=black><b>";
inline constexpr char16_t kTimeAfter[] = u"</font></b>";
inline constexpr char16_t kTimeGap[] = u"<br><br>";

inline constexpr char16_t kSorryStart[] = u"<b><font color=red>";
inline constexpr char16_t kSorry[] = u"Sorry";
inline constexpr char16_t kSorryDash[] = u" - ";
inline constexpr char16_t kNotSupported[] = u"This map does not support this feature";
// After kSorryStart, kSorry and kSorryDash when no server is set.
inline constexpr char16_t kNoServer[] =
    u"No live information server is set. Enter its address on the Options screen "
    u"(main menu, Options).";

inline constexpr char16_t kConnecting[] = u"<b><font color=black>Connecting, please wait . . .</font>";
inline constexpr char16_t kConnected[] = u"<b><font color=black>Connected . . .</font>";
inline constexpr char16_t kPleaseWait[] = u"<b><font color=red>Please wait . . .</font>";
inline constexpr char16_t kNoConnection[] = u"<b><font color=red>Error - No connection available</font>";
inline constexpr char16_t kFailedToConnect[] = u"<b><font color=red>Error - Failed to connect</font>";
inline constexpr char16_t kServerFailed[] = u"<b><font color=red>Error - Server failed to respond</font>";
inline constexpr char16_t kNoData[] = u"<b><font color=red>Error - No data received.</font>";
inline constexpr char16_t kWrongVersion[] = u"<b><font color=red>Error - Incorrect version.</font>";
inline constexpr char16_t kBadStatusCode[] = u"<b><font color=red>Error - Invalid status code.</font>";
inline constexpr char16_t kBadStatusText[] = u"<b><font color=red>Error - Invalid status text.</font>";
inline constexpr char16_t kErrorStart[] = u"<b><font color=red>Error - ";
inline constexpr char16_t kErrorEnd[] = u"</font>";
inline constexpr char16_t kTimeOut[] = u"<b><font color=red>Error - Time out.</font>";
// A reply that stopped part way: what arrived is not shown or kept.
inline constexpr char16_t kReplyTooSlow[] =
    u"<b><font color=red>Error - The reply did not arrive in time.</font>";
inline constexpr char16_t kReplyCut[] = u"<b><font color=red>Error - The reply was cut off.</font>";
// A real page is a few kilobytes; laying out megabytes would hold the screen for
// seconds, so a page beyond this many characters is refused with this page.
inline constexpr size_t kMaxPageChars = 64 * 1024;
inline constexpr char16_t kPageTooLarge[] = u"<b><font color=red>Error - The page is too large.</font>";

// --- Cache -----------------------------------------------------------------
inline constexpr char16_t kCacheSuffix[] = u" Live Info.htm";

// --- Timings, milliseconds -------------------------------------------------
inline constexpr int kStartPauseMs = 100;
inline constexpr int kConnectingPauseMs = 400;
inline constexpr int kConnectedPauseMs = 100;
inline constexpr int kNoConnectionPauseMs = 500;
inline constexpr int kFailedToConnectPauseMs = 2000;
inline constexpr int kServerFailedPauseMs = 2000;
inline constexpr int kNoDataPauseMs = 1000;
inline constexpr int kWrongVersionPauseMs = 1000;
inline constexpr int kBadStatusPauseMs = 2000;
inline constexpr int kConnectTimeoutMs = 30000;
inline constexpr int kTransferTimeoutMs = 60000;
// How long closing or refreshing waits for a worker before giving it up.
inline constexpr int kStopWaitMs = 8000;

}  // namespace live
