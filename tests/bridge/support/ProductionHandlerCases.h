/*
 * Ties together, at compile time, the types, callback name and marked field that a test written
 * once over a case needs for one handler. The structs hold no state, and their members are static,
 * so a case is passed as a type and never constructed. Mark writes the native record while MarkOf
 * reads the twin, so a text put in by the one shows in the other only after a conversion between
 * them. MarkTwin and MarkOf use the same twin field, which must stay the counterpart of the one
 * Mark sets.
 */
#pragma once

// The production handlers in the table of GuiHandlerCases.h: each marks a
// native record and a twin with a text and reads the mark back.

#include "support/GuiHandlerCases.h"

namespace GuiHandlerCases {

struct CrystalLayer {
  using Twin = Consts::KySMessageGUICrystalLayerProgressBarData;
  using Handler = KyCAPIMessageGUICrystalLayerLevel2;
  using Native = ::KySMessageGUICrystalLayerProgressBarData;
  using Payload = ::KyCMessageGUICrystalLayer;
  // Repeats the handler's level suffix, which the payload's name lacks:
  // KyCAPIMessageGUICrystalLayerLevel2 goes with KyCRTMessageGUICrystalLayerLevel2Callback. Being
  // text, it is not checked by the compiler against Handler, so change both together.
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUICrystalLayerLevel2Callback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sCaption = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sCaption.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.m_sCaption = fe::String(psz); }
};

// The required bur lists are present in every marked twin.
struct InstrumentsChange {
  using Twin = Consts::KySMessageGUIInstrumentsChangeData;
  using Handler = KyCAPIMessageGUIInstrumentsChangeLevel3;
  using Native = ::KySMessageGUIInstrumentsChangeData;
  using Payload = ::KyCMessageGUIInstrumentsChange;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUIInstrumentsChangeLevel3Callback";
  static void Mark(Native& n, const wchar_t* psz) { n.LeftBurs.sInsertedBurName = psz; }
  // Follows the twin's reference to its left list, so that list must exist; the native record
  // holds its list in place and Mark needs no such step.
  static std::wstring MarkOf(const Twin& t) { return t.LeftBurs->sInsertedBurName.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) {
    // Both lists are made before the text is set, replacing those the twin had. The right one is
    // present but carries no mark.
    t.LeftBurs = fe::New<Consts::KySNewMillBurList>();
    t.RightBurs = fe::New<Consts::KySNewMillBurList>();
    t.LeftBurs->sInsertedBurName = fe::String(psz);
  }
};

struct Legend {
  using Twin = Consts::KySMessageGUILegendData;
  using Handler = KyCAPIMessageGUILegend;
  using Native = ::KySMessageGUILegendData;
  using Payload = ::KyCMessageGUILegend;
  // This handler has no level suffix, and so neither has its callback's name.
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUILegendCallback";
  static void Mark(Native& n, const wchar_t* psz) { n.m_sLegendHeader = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.m_sLegendHeader.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.m_sLegendHeader = fe::String(psz); }
};

// Its record converts typed: a derived twin converts too.
struct NewMillSelectionList {
  using Twin = Consts::KySMessageGUINewMillSelectionListData;
  using Handler = KyCAPIMessageGUINewMillSelectionListLevel3;
  using Native = ::KySMessageGUINewMillSelectionListData;
  using Payload = ::KyCMessageGUINewMillSelectionList;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUINewMillSelectionListLevel3Callback";
  // The other cases here do not declare this member, so code shared by them cannot name it
  // unconditionally.
  static constexpr bool bAcceptsDerived = true;
  static void Mark(Native& n, const wchar_t* psz) { n.sTitle = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sTitle.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.sTitle = fe::String(psz); }
};

struct NewMillShowMillInfo {
  using Twin = Consts::KySNewMillInfoParams;
  using Handler = KyCAPIMessageGUINewMillShowMillInfoLevel3;
  using Native = ::KySNewMillInfoParams;
  using Payload = ::KyCMessageGUINewMillShowMillInfo;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUINewMillShowMillInfoLevel3Callback";
  static void Mark(Native& n, const wchar_t* psz) { n.sDetail = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sDetail.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.sDetail = fe::String(psz); }
};

struct NewMillUpdateProgress {
  using Twin = Consts::KySNewMillUpdateProgressParams;
  using Handler = KyCAPIMessageGUINewMillUpdateProgressLevel3;
  using Native = ::KySNewMillUpdateProgressParams;
  using Payload = ::KyCMessageGUINewMillUpdateProgress;
  static constexpr const wchar_t* pszCallback = L"KyCRTMessageGUINewMillUpdateProgressLevel3Callback";
  static void Mark(Native& n, const wchar_t* psz) { n.sProgressInfo = psz; }
  static std::wstring MarkOf(const Twin& t) { return t.sProgressInfo.ToStdWString(); }
  static void MarkTwin(Twin& t, const wchar_t* psz) { t.sProgressInfo = fe::String(psz); }
};

} // namespace GuiHandlerCases
