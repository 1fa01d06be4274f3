// The string ids of the About box, the hyperlink control and the update check: the texts the
// feature numbers itself, and the windows' own (42400 and up). app/resources/EnU/strings.txt
// holds their English.
#pragma once

namespace vantrel::platform {

// The About box.
inline constexpr int kIdsAboutTitle = 33305;
inline constexpr int kIdsAboutLegalNotice = 33106;
inline constexpr int kIdsWordRegion = 33724;
inline constexpr int kIdsMultiCoreEnabled = 36767;
inline constexpr int kIdsUserDiagnosticsEnabled = 36768;
inline constexpr int kIdsMemoryUsage = 33595;
inline constexpr int kIdsWordTemporaryFolder = 34557;
inline constexpr int kIdsWordModule = 36766;
inline constexpr int kIdsWordOperatingSystem = 33662;
inline constexpr int kIdsSupportAddress = 33304;
// The language module's own edition label; English has none.
inline constexpr int kIdsLanguageEdition = 33112;
// The hyperlink control's messages and the About box's information lines.
inline constexpr int kIdsLinkUnableToOpen = 42400;
inline constexpr int kIdsLinkOutOfMemory = 42401;
inline constexpr int kIdsLinkFileNotFound = 42402;
inline constexpr int kIdsLinkPathNotFound = 42403;
inline constexpr int kIdsLinkAccessDenied = 42404;
inline constexpr int kIdsLinkNotEnoughMemory = 42405;
inline constexpr int kIdsLinkInvalidProgram = 42406;
inline constexpr int kIdsLinkSharingViolation = 42407;
inline constexpr int kIdsLinkAssociationIncomplete = 42408;
inline constexpr int kIdsLinkDdeTimeout = 42409;
inline constexpr int kIdsLinkDdeFailed = 42410;
inline constexpr int kIdsLinkDdeBusy = 42411;
inline constexpr int kIdsLinkNoAssociation = 42412;
inline constexpr int kIdsLinkLibraryNotFound = 42413;
inline constexpr int kIdsLinkUnknownError = 42414;
inline constexpr int kIdsAboutOptimizedPerformance = 42415;
inline constexpr int kIdsAboutSqliteDriver = 42416;
inline constexpr int kIdsAboutDevartDriver = 42417;
inline constexpr int kIdsAboutDriverActive = 42418;
inline constexpr int kIdsAboutDriverAvailable = 42419;
inline constexpr int kIdsAboutCodeSigning = 42420;
inline constexpr int kIdsAboutInstalledProductId = 42421;
inline constexpr int kIdsAboutValidFolder = 42422;
inline constexpr int kIdsAboutReadOnlyFolder = 42423;
inline constexpr int kIdsAboutLocation = 42424;
inline constexpr int kIdsDebugKeysEnabled = 42425;
inline constexpr int kIdsAboutProcessor = 42426;
inline constexpr int kIdsAboutMemory = 42427;
inline constexpr int kIdsSignatureVerified = 43100;
inline constexpr int kIdsSignatureNotTrusted = 43101;
inline constexpr int kIdsFileNotSigned = 43102;

// The update check.
inline constexpr int kIdsUpdateServerUnreachable = 36972;
inline constexpr int kIdsNewerVersionOffered = 37076;
inline constexpr int kIdsVersionIsCurrent = 37077;
inline constexpr int kIdsUpdateInstalled = 37050;
inline constexpr int kIdsUpdateFailedCode = 37051;
inline constexpr int kIdsUpdateAddressRefused = 42432;
inline constexpr int kIdsUpdateInfoNotAvailable = 42433;
inline constexpr int kIdsUpdateDowngraded = 42434;
inline constexpr int kIdsUpdateCheckRunning = 42435;

// The newer-version dialog.
inline constexpr int kIdsNewerVersionOf = 36977;
inline constexpr int kIdsRemindOneDay = 36980;
inline constexpr int kIdsRemindDays = 36981;

} // namespace vantrel::platform
