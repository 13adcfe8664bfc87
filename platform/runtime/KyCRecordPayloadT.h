#pragma once

// A payload message that carries one native record. It keeps its own copy of
// the record, so that a message built from a temporary record stays valid
// after the record is gone. A generated payload class derives from it and adds
// its constructors from values and its named getters:
//
//   class KyCMessageX final : public KyCRecordPayloadT<KySX> {
//   public:
//     using KyCRecordPayloadT::KyCRecordPayloadT;
//   };
template <class TData> class KyCRecordPayloadT {
public:
  using DataType = TData;

  KyCRecordPayloadT() = default;
  explicit KyCRecordPayloadT(const TData& rData) : m_Data(rData) {}
  KyCRecordPayloadT(const KyCRecordPayloadT&) = default;
  KyCRecordPayloadT& operator=(const KyCRecordPayloadT&) = default;
  virtual ~KyCRecordPayloadT() = default;

  const TData& GetData() const { return m_Data; }

  bool operator==(const KyCRecordPayloadT& other) const { return m_Data == other.m_Data; }

protected:
  TData m_Data;
};

// The payload of a question that the front end answers in the record itself
// (message box, file dialog). It is built from the record that the asker
// owns and keeps a copy of its own; GetData() hands out the address of that
// copy, through which the answer is written while the message is delivered.
template <class TData> class KyCAnswerPayloadT {
public:
  using DataType = TData;

  KyCAnswerPayloadT() = default;
  explicit KyCAnswerPayloadT(TData& rData) : m_Data(rData) {}
  KyCAnswerPayloadT(const KyCAnswerPayloadT&) = default;
  KyCAnswerPayloadT& operator=(const KyCAnswerPayloadT&) = default;
  virtual ~KyCAnswerPayloadT() = default;

  // The record is answered through a message that is otherwise read-only.
  TData* GetData() const { return &m_Data; }

  bool operator==(const KyCAnswerPayloadT& other) const { return m_Data == other.m_Data; }

protected:
  mutable TData m_Data;
};
