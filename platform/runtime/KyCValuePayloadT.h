#pragma once

#include <tuple>

// A payload message that carries plain values (an element, a flag, a text)
// instead of a record. A generated payload class derives from it and names
// its getters:
//
//   class KyCMessageX final : public KyCValuePayloadT<EElement, bool> {
//   public:
//     using KyCValuePayloadT::KyCValuePayloadT;
//     EElement GetAction() const { return std::get<0>(GetValues()); }
//   };
template <class... Ts> class KyCValuePayloadT {
public:
  using ValuesType = std::tuple<Ts...>;

  KyCValuePayloadT() = default;
  explicit KyCValuePayloadT(const Ts&... values) requires(sizeof...(Ts) > 0) : m_Values(values...) {}
  KyCValuePayloadT(const KyCValuePayloadT&) = default;
  KyCValuePayloadT& operator=(const KyCValuePayloadT&) = default;
  virtual ~KyCValuePayloadT() = default;

  const ValuesType& GetValues() const { return m_Values; }

  bool operator==(const KyCValuePayloadT& other) const { return m_Values == other.m_Values; }

private:
  ValuesType m_Values;
};
