/*
 * Describes GUI messages as stateless structs of one common shape, so that a test template can
 * take any of them as its parameter. A case ties the twin, handler, native record and payload
 * types to the name of the native callback. Mark writes a text into a native record, and MarkOf
 * reads it from the twin that the conversion gives; MarkTwin writes the same field on the
 * front-end side for the opposite direction. The three functions of a case must therefore agree on
 * the field. Optional flags tell the tests where a conversion is more lenient, and the concepts at
 * the end read them.
 */
#pragma once

// The generated GUI handlers that the tests run, each with a way to mark a
// native record and a twin with a text and to read the mark back, so that
// one table of tests covers them all.

#include "frontend/TypeBuilder.h"
#include "generated/bridge/handlers/gui.h"
#include "model/KyCommonAPIModule.h"

#include <cstdint>
#include <cwchar>
#include <string>

namespace GuiHandlerCases {

using namespace KyCommonAPI;

// A twin class derived from a record's twin: not the exact class.
template <class TData> class DerivedTwin final : public TData {
public:
  // Makes one type per TData, named after it with "Derived" in front, and registers TData as its
  // base. No constructor is registered, so tests create the object directly in C++.
  static const fe::Type& TypeOf() {
    static const fe::Type& type =
        fe::TypeBuilder(&KyCommonAPIModule, L"Tests",
                        fe::String::Concat(L"Derived", TData::TypeOf().Name().View()))
            .template Base<TData>()
            .Build();
    return type;
  }
  // Without this override the object would report TData's own type and could not be told apart
  // from the exact twin.
  const fe::Type& GetType() const override { return TypeOf(); }
};

// The record has no text of its own that is used here; the mark sits in the name of the first
// version entry.
struct AboutDialog {
  using Twin = Consts::KySMessageGUIAboutDialogData;
  using Handler = KyCAPIMessageGUIAboutDialogLevel1;
  using Native = ::KySMessageGUIAboutDialogData;
  using Payload = ::KyCMessageGUIAboutDialog;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIAboutDialogLevel1Callback";
  static void Mark(Native& n, const wchar_t* psz) {
    ::KySComponentVersionInfo v;
    v.m_sName = psz;
    // Appends, so marking the same native record twice leaves the first mark in front, and that is
    // the one MarkOf reads.
    n.m_aVersionInfoList.AddTail(v);
  }
  static std::wstring MarkOf(const Consts::KySMessageGUIAboutDialogData& t) {
    // An empty list reads as an empty mark, but the list itself must be present, since it is used
    // without a null check.
    return t.m_aVersionInfoList->Count() ? (*t.m_aVersionInfoList)[0]->m_sName.ToStdWString() : L"";
  }
  static void MarkTwin(Consts::KySMessageGUIAboutDialogData& t, const wchar_t* psz) {
    // Starts a new list instead of adding to the old one, so the new entry is at index 0 and a
    // second call replaces the first mark.
    t.m_aVersionInfoList = fe::New<fe::List<fe::Ref<Consts::KySComponentVersionInfo>>>();
    auto v = fe::New<Consts::KySComponentVersionInfo>();
    v->m_sName = fe::String(psz);
    t.m_aVersionInfoList->Add(v);
  }
};

// The simplest shape of a case: the mark is a single text field of the record, so an unmarked
// record reads as whatever that field holds by default.
struct Dialog {
  using Twin = Consts::KySDialogInfo;
  using Handler = KyCAPIMessageGUIDialog;
  using Native = ::KySDialogInfo;
  using Payload = ::KyCMessageGUIDialog;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIDialogCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sID = psz; }
  static std::wstring MarkOf(const Consts::KySDialogInfo& t) { return t.m_sID.ToStdWString(); }
  static void MarkTwin(Consts::KySDialogInfo& t, const wchar_t* psz) { t.m_sID = fe::String(psz); }
};

struct MessageBoxReset {
  using Twin = Consts::KySMessageBoxResetInfo;
  using Handler = KyCAPIMessageGUIMessageBoxReset;
  using Native = ::KySMessageBoxResetInfo;
  using Payload = ::KyCMessageGUIMessageBoxReset;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIMessageBoxResetCallback";
  // The list holds plain strings, so the mark is itself an entry and needs no record around it.
  static void Mark(Native& n, const wchar_t* psz) { n.m_idList.AddTail(CString(psz)); }
  static std::wstring MarkOf(const Consts::KySMessageBoxResetInfo& t) {
    // Only the first entry counts. The list must not be null; an empty one gives an empty mark.
    return t.m_idList->Count() ? (*t.m_idList)[0].ToStdWString() : L"";
  }
  static void MarkTwin(Consts::KySMessageBoxResetInfo& t, const wchar_t* psz) {
    // A fresh list drops ids from an earlier call, which keeps the new mark at index 0.
    t.m_idList = fe::New<fe::List<fe::String>>();
    t.m_idList->Add(fe::String(psz));
  }
};

struct UserMessage {
  using Twin = Consts::KySMessageGUIUserMessageData;
  using Handler = KyCAPIMessageGUIUserMessage;
  using Native = ::KySMessageGUIUserMessageData;
  using Payload = ::KyCMessageGUIUserMessage;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIUserMessageCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sMessageID = psz; }
  static std::wstring MarkOf(const Consts::KySMessageGUIUserMessageData& t) {
    return t.m_sMessageID.ToStdWString();
  }
  static void MarkTwin(Consts::KySMessageGUIUserMessageData& t, const wchar_t* psz) {
    // The mark does not need this nested record. It is created so that a marked twin is never
    // without its message box data.
    t.m_MessageBoxData = fe::New<Consts::KySMessageBoxData>();
    t.m_sMessageID = fe::String(psz);
  }
};

// Uses as its whole record the type that UserMessage only nests, so KySMessageBoxData is covered
// here as the top-level payload.
struct ShowMessageBox {
  using Twin = Consts::KySMessageBoxData;
  using Handler = KyCAPIMessageGUIShowMessageBox;
  using Native = ::KySMessageBoxData;
  using Payload = ::KyCMessageGUIShowMessageBox;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIShowMessageBoxCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.sCaption = psz; }
  static std::wstring MarkOf(const Consts::KySMessageBoxData& t) { return t.sCaption.ToStdWString(); }
  static void MarkTwin(Consts::KySMessageBoxData& t, const wchar_t* psz) { t.sCaption = fe::String(psz); }
};

// The title is the only field touched; the other fields of the dialog data keep their defaults on
// both sides.
struct ShowFileDialog {
  using Twin = Consts::KySFileDialogData;
  using Handler = KyCAPIMessageGUIShowFileDialog;
  using Native = ::KySFileDialogData;
  using Payload = ::KyCMessageGUIShowFileDialog;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIShowFileDialogCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sTitle = psz; }
  static std::wstring MarkOf(const Consts::KySFileDialogData& t) { return t.m_sTitle.ToStdWString(); }
  static void MarkTwin(Consts::KySFileDialogData& t, const wchar_t* psz) { t.m_sTitle = fe::String(psz); }
};

// Marks the hint by its id, in the same way as Dialog, although the two records are separate types
// with separate handlers.
struct FeatureHint {
  using Twin = Consts::KySFeatureHintInfo;
  using Handler = KyCAPIMessageGUIFeatureHint;
  using Native = ::KySFeatureHintInfo;
  using Payload = ::KyCMessageGUIFeatureHint;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIFeatureHintCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sID = psz; }
  static std::wstring MarkOf(const Consts::KySFeatureHintInfo& t) { return t.m_sID.ToStdWString(); }
  static void MarkTwin(Consts::KySFeatureHintInfo& t, const wchar_t* psz) { t.m_sID = fe::String(psz); }
};

struct Help {
  using Twin = Consts::KySMessageGUIHelpData;
  using Handler = KyCAPIMessageGUIHelp;
  using Native = ::KySMessageGUIHelpData;
  using Payload = ::KyCMessageGUIHelp;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIHelpCallback";
  // The record holds no text: the mark travels as help-bar entries, one per
  // character, each with the character's code as its help info id.
  static void Mark(Native& n, const wchar_t* psz) {
    // Stops at the terminating zero, which gets no entry of its own. The text "another" gives
    // seven entries, the first with id 97 for 'a' and the last with id 114 for 'r'; an empty text
    // adds none.
    for (const wchar_t* p = psz; *p != 0; ++p) {
      ::KySHelpBarItemInfo item;
      item.m_nHelpInfoID = static_cast<int32_t>(*p);
      n.m_aHelpBarItemInfoList.AddTail(item);
    }
  }
  static std::wstring MarkOf(const Consts::KySMessageGUIHelpData& t) {
    std::wstring mark;
    // The list may be absent on a twin, so null is checked first, and both an absent and an empty
    // list give an empty mark. Entries are read in list order, so the conversion has to keep that
    // order for the text to come back.
    if (t.m_aHelpBarItemInfoList)
      for (const auto& item : *t.m_aHelpBarItemInfoList)
        mark += static_cast<wchar_t>(item->m_nHelpInfoID);
    return mark;
  }
  static void MarkTwin(Consts::KySMessageGUIHelpData& t, const wchar_t* psz) {
    // Created before the loop, so an empty text leaves an empty list and not a null one.
    t.m_aHelpBarItemInfoList = fe::New<fe::List<fe::Ref<Consts::KySHelpBarItemInfo>>>();
    for (const wchar_t* p = psz; *p != 0; ++p) {
      auto item = fe::New<Consts::KySHelpBarItemInfo>();
      // Must use the same encoding as Mark, one character code per entry, because MarkOf decodes
      // twins from either source.
      item->m_nHelpInfoID = static_cast<int32_t>(*p);
      t.m_aHelpBarItemInfoList->Add(item);
    }
  }
};

struct MediaPlayer {
  using Twin = Consts::KySMessageGUIMediaPlayerData;
  using Handler = KyCAPIMessageGUIMediaPlayer;
  using Native = ::KySMessageGUIMediaPlayerData;
  using Payload = ::KyCMessageGUIMediaPlayer;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIMediaPlayerCallback";
  static void Mark(Native& n, const wchar_t* psz) {
    ::KySMessageGUIMediaData medium;
    medium.m_sMediaPath = psz;
    // Adds at the end, so on a record that already has media the new path is not the one MarkOf
    // looks at.
    n.m_MediaData.AddTail(medium);
  }
  static std::wstring MarkOf(const Consts::KySMessageGUIMediaPlayerData& t) {
    // Checks for null before Count, because the twin's media list may be absent. Either way of
    // having no entry reads as an empty mark.
    return t.m_MediaData && t.m_MediaData->Count() ? (*t.m_MediaData)[0]->m_sMediaPath.ToStdWString() : L"";
  }
  static void MarkTwin(Consts::KySMessageGUIMediaPlayerData& t, const wchar_t* psz) {
    auto medium = fe::New<Consts::KySMessageGUIMediaData>();
    medium->m_sMediaPath = fe::String(psz);
    // Replaces any earlier list, so the twin ends up with exactly one medium, the marked one.
    t.m_MediaData = fe::New<fe::List<fe::Ref<Consts::KySMessageGUIMediaData>>>();
    t.m_MediaData->Add(medium);
  }
};

// Records without a text field carry a test's mark as a number, the text's
// length; the texts the tests use have lengths of their own.
inline std::wstring TextOfLength(size_t n) {
  // The lengths are 9, 20, 18 and 7, so each number leads back to one text. A test that marks
  // number-only records with a new text must add it here, and its length must differ from these:
  // another text of 7 characters would read back as "another".
  for (const wchar_t* psz : {L"delivered", L"changed by the first", L"from the front end", L"another"})
    if (std::wcslen(psz) == n)
      return psz;
  // An unknown length comes back as its digits, for example 12 as "12". That matches none of the
  // texts, so a failed comparison shows the number that really arrived.
  return std::to_wstring(n);
}

// From here on the functions take the Twin alias, which means the same as the full type name in
// the cases above.
struct Countdown {
  using Twin = Consts::KySMessageGUICountdownData;
  using Handler = KyCAPIMessageGUICountdown;
  using Native = ::KySMessageGUICountdownData;
  using Payload = ::KyCMessageGUICountdown;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUICountdownCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sID = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sID.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.m_sID = fe::String(psz); }
};

// The mark is stored as a length: "delivered" is written as 9, and TextOfLength turns the 9 back
// into "delivered". Different texts of equal length cannot be told apart here.
struct LockInterface {
  using Twin = Consts::KySLockInterfaceData;
  using Handler = KyCAPIMessageGUILockInterface;
  using Native = ::KySLockInterfaceData;
  using Payload = ::KyCMessageGUILockInterface;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUILockInterfaceCallback";
  static void Mark(Native& n, const wchar_t* psz) {
    // The delay is only a carrier for the number; it is never meant as a time to wait.
    n.cursorDelayTime = static_cast<int32_t>(std::wcslen(psz));
  }
  // An unmarked record shows its default delay here, as digits unless the value happens to equal a
  // known length.
  static std::wstring MarkOf(const Twin& t) { return TextOfLength(static_cast<size_t>(t.cursorDelayTime)); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.cursorDelayTime = static_cast<int32_t>(std::wcslen(psz));
  }
};

// The field is spelled m_sId in this record, unlike the m_sID of its neighbours, on the native
// side and on the twin alike.
struct NotificationBubble {
  using Twin = Consts::KySMessageGUINotificationBubbleData;
  using Handler = KyCAPIMessageGUINotificationBubble;
  using Native = ::KySMessageGUINotificationBubbleData;
  using Payload = ::KyCMessageGUINotificationBubble;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUINotificationBubbleCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sId = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sId.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.m_sId = fe::String(psz); }
};

struct PlaySound {
  using Twin = Consts::KySSoundData;
  using Handler = KyCAPIMessageGUIPlaySound;
  using Native = ::KySSoundData;
  using Payload = ::KyCMessageGUIPlaySound;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPlaySoundCallback";
  // The length is forced into the flags field, so the value need not be a meaningful set of flags:
  // "changed by the first" gives 20, which is 16 | 4. The round trip works only if the conversion
  // carries the number over unchanged.
  static void Mark(Native& n, const wchar_t* psz) { n.eFlags = static_cast<::ESoundFlags>(std::wcslen(psz)); }
  static std::wstring MarkOf(const Twin& t) { return TextOfLength(static_cast<size_t>(t.eFlags)); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // The twin has its own enum type, so the cast differs from the one in Mark while the number
    // stays the same.
    t.eFlags = static_cast<Consts::ESoundFlags>(std::wcslen(psz));
  }
};

// The tab name carries the mark, a text that needs no detour through a length.
struct SystemActivity {
  using Twin = Consts::KySSystemActivityInfo;
  using Handler = KyCAPIMessageGUISystemActivity;
  using Native = ::KySSystemActivityInfo;
  using Payload = ::KyCMessageGUISystemActivity;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUISystemActivityCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sTab = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sTab.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.m_sTab = fe::String(psz); }
};

struct SystemStatus {
  using Twin = Consts::KySSystemStatusInfo;
  using Handler = KyCAPIMessageGUISystemStatus;
  using Native = ::KySSystemStatusInfo;
  using Payload = ::KyCMessageGUISystemStatus;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUISystemStatusCallback";
  static void Mark(Native& n, const wchar_t* psz) {
    // The field has 16 bits, so lengths up to 65535 fit. The longest known text has 20 characters,
    // far below that.
    n.m_uiBatteryCapacity = static_cast<uint16_t>(std::wcslen(psz));
  }
  // Needs no cast, unlike the signed and enum carriers: an unsigned 16-bit value widens to size_t
  // without change.
  static std::wstring MarkOf(const Twin& t) { return TextOfLength(t.m_uiBatteryCapacity); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.m_uiBatteryCapacity = static_cast<uint16_t>(std::wcslen(psz));
  }
};

// The handler and callback names end in Level3 while the payload name does not, so the callback
// name cannot be derived from the payload's.
struct ShowDeviceInfo {
  using Twin = Consts::KySDeviceInfo;
  using Handler = KyCAPIMessageGUICAMShowDeviceInfoLevel3;
  using Native = ::KySDeviceInfo;
  using Payload = ::KyCMessageGUICAMShowDeviceInfo;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUICAMShowDeviceInfoLevel3Callback";
  static void Mark(Native& n, const wchar_t* psz) { n.sName = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sName.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.sName = fe::String(psz); }
};


// The portal's records and the small GUI-frame records. Where a record's
// conversion is typed, a derived twin converts too (bAcceptsDerived); the
// logout and the configuration request give a record for an absent twin
// (bAbsentIsDefault).

struct Control {
  using Twin = Consts::KySMessageGUIControlData;
  using Handler = KyCAPIMessageGUIControlLevel3;
  using Native = ::KySMessageGUIControlData;
  using Payload = ::KyCMessageGUIControl;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIControlLevel3Callback";
  static constexpr bool bAcceptsDerived = true;
  // The key is replaced as a whole, with zero for target and kind, so only its id tells one mark
  // from another.
  static void Mark(Native& n, const wchar_t* psz) { n.controlKey = ::KyCControlKey(static_cast<::KyEControlTarget>(0), static_cast<::KyEControlTargetKind>(0), CString(psz)); }
  // The twin holds its key by reference and may have none, which reads as an empty mark.
  static std::wstring MarkOf(const Twin& t) { return t.controlKey ? t.controlKey->GetTargetID().ToStdWString() : L""; }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // Builds the key from the same zero target and kind as Mark, so keys made on either side
    // differ only in their id.
    t.controlKey = fe::New<Consts::KyCControlKey>(static_cast<Consts::KyEControlTarget>(0),
                                                   static_cast<Consts::KyEControlTargetKind>(0), fe::String(psz));
  }
};

// Sets no flags, so both concepts at the end are false for this case and the tests must not count
// on a derived or absent twin being converted.
struct DeviceChange {
  using Twin = Consts::KySDeviceChangeData;
  using Handler = KyCAPIMessageGUIDeviceChange;
  using Native = ::KySDeviceChangeData;
  using Payload = ::KyCMessageGUIDeviceChange;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIDeviceChangeCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.sDeviceGUID = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sDeviceGUID.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.sDeviceGUID = fe::String(psz);
  }
};

// Marks the description, a free text, and leaves the status fields at their defaults.
struct ServerStatus {
  using Twin = Consts::KySServerStatusInfo;
  using Handler = KyCAPIMessageGUIServerStatus;
  using Native = ::KySServerStatusInfo;
  using Payload = ::KyCMessageGUIServerStatus;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIServerStatusCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sDescription = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sDescription.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.m_sDescription = fe::String(psz);
  }
};

struct PortalCaseInfo {
  using Twin = Consts::KySMessageGUIPortalCaseInfoData;
  using Handler = KyCAPIMessageGUIPortalCaseInfoLevel2;
  using Native = ::KySMessageGUIPortalCaseInfoData;
  using Payload = ::KyCMessageGUIPortalCaseInfo;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalCaseInfoLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  // The native record contains the nested part by value, so it can be written at once; the twin
  // holds it by reference and needs an object first.
  static void Mark(Native& n, const wchar_t* psz) { n.m_sOrdernumber.m_sOrdernumber = psz; }
  // The null check covers a twin whose nested record was never created.
  static std::wstring MarkOf(const Twin& t) { return t.m_sOrdernumber ? t.m_sOrdernumber->m_sOrdernumber.ToStdWString() : L""; }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // Always creates a new nested record, so other values set in an earlier one are lost. Set
    // further nested fields only after MarkTwin.
    t.m_sOrdernumber = fe::New<Consts::KySPortalComCaseInfoInfo>();
    t.m_sOrdernumber->m_sOrdernumber = fe::String(psz);
  }
};

struct PortalChat {
  using Twin = Consts::KySMessageGUIPortalChatData;
  using Handler = KyCAPIMessageGUIPortalChatLevel2;
  using Native = ::KySMessageGUIPortalChatData;
  using Payload = ::KyCMessageGUIPortalChat;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalChatLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  // The order number inside the chat info carries the mark. PortalCaseInfo uses a field of the
  // same name, but in a different nested type.
  static void Mark(Native& n, const wchar_t* psz) { n.m_infoChat.m_sOrdernumber = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_infoChat ? t.m_infoChat->m_sOrdernumber.ToStdWString() : L""; }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // Needed before the next line, which would otherwise write through whatever reference the twin
    // holds, possibly a null one.
    t.m_infoChat = fe::New<Consts::KySPortalComChatInfo>();
    t.m_infoChat->m_sOrdernumber = fe::String(psz);
  }
};

struct PortalCommonContext {
  using Twin = Consts::KySMessageGUIPortalCommonContextData;
  using Handler = KyCAPIMessageGUIPortalCommonContextLevel2;
  using Native = ::KySMessageGUIPortalCommonContextData;
  using Payload = ::KyCMessageGUIPortalCommonContext;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalCommonContextLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  // The text is stored as it is, with no structure around it, so the test depends on the field
  // being carried over as plain text.
  static void Mark(Native& n, const wchar_t* psz) { n.m_commonContext.m_sDataJso = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_commonContext ? t.m_commonContext->m_sDataJso.ToStdWString() : L""; }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // Swaps in a new context object, so a twin that shared its old one with another record does
    // not change that other record.
    t.m_commonContext = fe::New<Consts::KySPortalComCommonContext>();
    t.m_commonContext->m_sDataJso = fe::String(psz);
  }
};

// One of the two cases with both flags: a derived twin converts, and an absent twin yields a
// record instead of an exception.
struct PortalConfiguration {
  using Twin = Consts::KySPortalComConfiguration;
  using Handler = KyCAPIMessageGUIPortalConfigurationLevel2;
  using Native = ::KySPortalComConfiguration;
  using Payload = ::KyCMessageGUIPortalConfiguration;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalConfigurationLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  static constexpr bool bAbsentIsDefault = true;
  // The client id is a direct field of the record, so unlike its portal neighbours with nested
  // parts it needs no object created first.
  static void Mark(Native& n, const wchar_t* psz) { n.sPortalClientId = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sPortalClientId.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.sPortalClientId = fe::String(psz);
  }
};

struct PortalControl {
  using Twin = Consts::KySMessageGUIPortalControlData;
  using Handler = KyCAPIMessageGUIPortalControlLevel2;
  using Native = ::KySMessageGUIPortalControlData;
  using Payload = ::KyCMessageGUIPortalControl;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalControlLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  // Reaches into the nested GUI configuration. The URL field merely holds the test's text, so the
  // mark need not be a valid address.
  static void Mark(Native& n, const wchar_t* psz) { n.m_infoConfigGui.m_sWebServiceURL = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_infoConfigGui ? t.m_infoConfigGui->m_sWebServiceURL.ToStdWString() : L""; }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // The twin gets a GUI configuration with nothing but the mark set; the other nested fields
    // keep their defaults.
    t.m_infoConfigGui = fe::New<Consts::KySPortalGuiConfigurationInfo>();
    t.m_infoConfigGui->m_sWebServiceURL = fe::String(psz);
  }
};

// The other case that sets bAbsentIsDefault. A test that expects an exception for an absent twin
// has to leave this one and PortalConfiguration out.
struct PortalLogout {
  using Twin = Consts::KySMessageGUIPortalLogoutData;
  using Handler = KyCAPIMessageGUIPortalLogoutLevel2;
  using Native = ::KySMessageGUIPortalLogoutData;
  using Payload = ::KyCMessageGUIPortalLogout;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalLogoutLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  static constexpr bool bAbsentIsDefault = true;
  static void Mark(Native& n, const wchar_t* psz) { n.sPortalClientId = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sPortalClientId.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.sPortalClientId = fe::String(psz);
  }
};

struct PortalOrder {
  using Twin = Consts::KySPortalComOrder;
  using Handler = KyCAPIMessageGUIPortalOrderLevel2;
  using Native = ::KySPortalComOrder;
  using Payload = ::KyCMessageGUIPortalOrder;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalOrderLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  // The folder name is only a text here; nothing in this case creates or opens a folder.
  static void Mark(Native& n, const wchar_t* psz) { n.m_sTempFolder = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sTempFolder.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.m_sTempFolder = fe::String(psz);
  }
};

struct PortalReceiveOrder {
  using Twin = Consts::KySPortalComReceiveOrder;
  using Handler = KyCAPIMessageGUIPortalReceiveOrderLevel2;
  using Native = ::KySPortalComReceiveOrder;
  using Payload = ::KyCMessageGUIPortalReceiveOrder;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalReceiveOrderLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  // Puts the mark into the error code, so a marked record may look like a failed order to code
  // that reads this field.
  static void Mark(Native& n, const wchar_t* psz) { n.m_strErrorCode = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_strErrorCode.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.m_strErrorCode = fe::String(psz);
  }
};

// Shares the client id field with the logout and configuration cases, but sets only
// bAcceptsDerived: an absent twin is not declared to give a default record.
struct PortalUserContext {
  using Twin = Consts::KySMessageGUIPortalUserContextData;
  using Handler = KyCAPIMessageGUIPortalUserContextLevel2;
  using Native = ::KySMessageGUIPortalUserContextData;
  using Payload = ::KyCMessageGUIPortalUserContext;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalUserContextLevel2Callback";
  static constexpr bool bAcceptsDerived = true;
  static void Mark(Native& n, const wchar_t* psz) { n.sPortalClientId = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sPortalClientId.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.sPortalClientId = fe::String(psz);
  }
};

// Sets neither flag although it is a portal message, so a derived twin is not declared as
// accepted. Its callback is also a Level1 one, while the other portal cases use Level2.
struct PortalChatIcon {
  using Twin = Consts::KySMessageGUIPortalChatIconData;
  using Handler = KyCAPIMessageGUIPortalChatIconLevel1;
  using Native = ::KySMessageGUIPortalChatIconData;
  using Payload = ::KyCMessageGUIPortalChatIcon;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIPortalChatIconLevel1Callback";
  static void Mark(Native& n, const wchar_t* psz) { n.sPortalClientId = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sPortalClientId.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    t.sPortalClientId = fe::String(psz);
  }
};

// The inner requires tests the value and not just the presence of the flag: a case without the
// member and a case that sets it to false both come out as false. Cases therefore need to declare
// the flag only when it is true.
template <class Case>
concept AcceptsDerived = requires { requires Case::bAcceptsDerived; };
// Works in the same way and independently of the other concept, so a test can select on either
// flag or on both.
template <class Case>
concept AbsentIsDefault = requires { requires Case::bAbsentIsDefault; };

} // namespace GuiHandlerCases
