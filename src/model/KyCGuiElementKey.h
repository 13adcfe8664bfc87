#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"
#include "generated/twin/enums/keys.h"

#include <cstdint>
#include <string>

namespace KyCommonAPI::Consts {

// A front-end GUI element key: target, target kind and target id (absent
// after the parameterless constructor).
class KyCGuiElementKeyBase : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCGuiElementKeyBase() = default;

  virtual void Init(int iTarget, int iTargetKind, fe::String sTargetID) {
    m_iTarget = iTarget;
    m_iTargetKind = iTargetKind;
    m_sTargetID = std::move(sTargetID);
  }

  int GetTargetInt() const noexcept { return m_iTarget; }
  int GetTargetKindInt() const noexcept { return m_iTargetKind; }
  const fe::String& GetTargetID() const noexcept { return m_sTargetID; }
  void SetTargetInt(int iTarget) noexcept { m_iTarget = iTarget; }
  // The name is the system's own.
  void SetTargettKindInt(int iTargetKind) noexcept { m_iTargetKind = iTargetKind; }
  void SetTargetID(fe::String sTargetID) { m_sTargetID = std::move(sTargetID); }

private:
  int32_t m_iTarget = 0;
  int32_t m_iTargetKind = 0;
  fe::String m_sTargetID;
};

// A key over one pair of enumerations; adds no fields.
template <class TTarget, class TTargetKind> class KyCGuiElementKey : public KyCGuiElementKeyBase {
public:
  TTarget GetTarget() const noexcept { return static_cast<TTarget>(GetTargetInt()); }
  TTargetKind GetTargetKind() const noexcept { return static_cast<TTargetKind>(GetTargetKindInt()); }

protected:
  KyCGuiElementKey() = default;
  KyCGuiElementKey(TTarget eTarget, TTargetKind eTargetKind, uint32_t uiTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), fe::String(std::to_wstring(uiTargetID)));
  }
};

// The five key classes, each with the five public constructors.
#define KY_GUI_ELEMENT_KEY(Name, Target, Kind)                                                               \
  class Name : public KyCGuiElementKey<Target, Kind> {                                                       \
  public:                                                                                                    \
    FE_DECLARE_TYPE()                                                                                        \
    Name() = default;                                                                                        \
    Name(Target eTarget, Kind eTargetKind, uint32_t uiTargetID)                                              \
        : KyCGuiElementKey<Target, Kind>(eTarget, eTargetKind, uiTargetID) {}                                \
    explicit Name(Target eTarget) { Init(static_cast<int>(eTarget), 0, fe::String(L"")); }                   \
    Name(Target eTarget, Kind eTargetKind) {                                                                 \
      Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), fe::String(L""));                       \
    }                                                                                                        \
    Name(Target eTarget, Kind eTargetKind, fe::String sTargetID) {                                           \
      Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), std::move(sTargetID));                  \
    }                                                                                                        \
  }

KY_GUI_ELEMENT_KEY(KyCMenuKey, KyEMenuTarget, KyEMenuTargetKind);
KY_GUI_ELEMENT_KEY(KyCControlKey, KyEControlTarget, KyEControlTargetKind);
KY_GUI_ELEMENT_KEY(KyCSelectionListKey, KyESelectionTarget, KyESelectionTargetKind);
KY_GUI_ELEMENT_KEY(KyCNewMillContextKey, KyENewMillContextTarget, KyENewMillContextTargetKind);
KY_GUI_ELEMENT_KEY(KyCNewMillSelectionListKey, KyENewMillSelectionTarget, KyENewMillSelectionTargetKind);

#undef KY_GUI_ELEMENT_KEY

} // namespace KyCommonAPI::Consts
