/*
 * Offers a chainable builder whose calls have no effect: it has no fields, so a text that is set
 * is dropped at once. One macro writes the same getter and two setters for each identifier part,
 * and is undefined afterwards so that it does not reach the including files.
 */
#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// Builder of probe identifiers, switched off: the getters give empty texts
// and the setters return the builder unchanged, so that calls chain.
class KyCPPIdAPI final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCPPIdAPI() = default;

// The three overloads share a name and are told apart by their arguments: Grp() reads, while
// Grp(a) and Grp(a, true) take the setter form. The setters return a reference to the same
// builder, so Grp(a).Cls(b).ToString() works as one expression.
#define KY_PPID_PART(Name)                                                                                   \
  fe::String Name() const {                                                                                  \
    return fe::String::Empty;                                                                                \
  }                                                                                                          \
  KyCPPIdAPI& Name(const fe::String&) noexcept {                                                             \
    return *this;                                                                                            \
  }                                                                                                          \
  KyCPPIdAPI& Name(const fe::String&, bool) noexcept {                                                       \
    return *this;                                                                                            \
  }
  KY_PPID_PART(Grp)
  KY_PPID_PART(Cls)
  KY_PPID_PART(Mth)
  KY_PPID_PART(Id)
  KY_PPID_PART(Part)
  KY_PPID_PART(RE)
  KY_PPID_PART(Path)
  KY_PPID_PART(Tid)
#undef KY_PPID_PART

  fe::String ToString() const override {
    return fe::String::Empty;
  }
  void Dispose() noexcept {}
};

} // namespace KyCommonAPI
