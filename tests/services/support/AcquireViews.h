#pragma once
#include "frontend/Event.h"
#include "frontend/ISynchronizeInvoke.h"
#include "frontend/Object.h"
#include "frontend/PropertyChanged.h"
#include "runtime/KyCAcquireDisplayBase.h"
#include "services/KyCGetImageCallback.h"
#include "services/KyIAPIAcquireDisplay.h"
#include "services/KyIAPIImageDisplay.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// Front-end views for the acquisition display tests. Each writes its calls to
// a journal; with an owner thread set, each call runs there, as a real view
// reaches its user-interface thread.
class ViewJournal {
public:
  void Write(std::string line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

// What a test view throws when it is told to fail.
struct ViewFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TestViewBase {
public:
  ViewJournal journal;
  fe::ISynchronizeInvoke* pOwner = nullptr;
  // The operation whose next call throws ViewFailure, or calls raise when it is set.
  std::string failNext;
  std::function<void()> raise;

protected:
  template <class F> decltype(auto) OnOwner(const std::string& line, F&& call) {
    journal.Write(line);
    if (!failNext.empty() && line.rfind(failNext, 0) == 0) {
      failNext.clear();
      if (raise)
        raise();
      throw ViewFailure(line);
    }
    if (pOwner == nullptr || !pOwner->InvokeRequired())
      return call();
    using R = decltype(call());
    if constexpr (std::is_void_v<R>) {
      pOwner->Invoke([&] { call(); });
    } else {
      R result{};
      pOwner->Invoke([&] { result = call(); });
      return result;
    }
  }
};

class TestAcquireView final : public fe::Object,
                              public KyCommonAPI::Acquire::KyIAPIAcquireDisplay,
                              public TestViewBase {
public:
  using Callback = fe::Ref<KyCommonAPI::Acquire::KyCGetImageCallback>;

  // With it, OnNewImageAvailable invokes the get-image callback at once and
  // keeps its answer.
  bool invokeOnNewImage = false;
  int invokeAnswers = 0; // callbacks that answered true

  void OnNewImageAvailable(bool getSynchron) override {
    OnOwner("OnNewImageAvailable " + std::to_string(getSynchron), [&] {
      if (invokeOnNewImage && callback != nullptr && callback->Invoke())
        ++invokeAnswers;
    });
  }
  void SetGetImageCallback(const Callback& value) override {
    OnOwner("SetGetImageCallback", [&] { callback = value; });
  }
  void SetCrossHair(KyCommonAPI::Consts::ECrossHair e) override {
    OnOwner("SetCrossHair " + std::to_string(static_cast<int>(e)), [] {});
  }
  void SetInfoState(uint32_t ui) override {
    OnOwner("SetInfoState " + std::to_string(ui), [] {});
  }
  void ShowInfo(KyCommonAPI::Consts::EInfoDlg d, KyCommonAPI::Consts::EInfoType t, uint32_t uiTextID,
                KyCommonAPI::Consts::ESoundType s) override {
    OnOwner("ShowInfo " + std::to_string(static_cast<int>(d)) + " " + std::to_string(static_cast<int>(t)) +
                " " + std::to_string(uiTextID) + " " + std::to_string(static_cast<int>(s)),
            [] {});
  }
  void HideInfo(KyCommonAPI::Consts::EInfoDlg d) override {
    OnOwner("HideInfo " + std::to_string(static_cast<int>(d)), [] {});
  }
  void HideInfos() override {
    OnOwner("HideInfos", [] {});
  }

  Callback callback;
};

class TestImageView final : public fe::Object,
                            public KyCommonAPI::Acquire::KyIAPIImageDisplay,
                            public TestViewBase {
public:
  // The arguments of the last Init.
  struct InitCall {
    int32_t width = 0, height = 0;
    double dpiX = 0, dpiY = 0;
    KyCommonAPI::Consts::KyEPixelFormat pixelFormat{};
    fe::Ref<fe::Media::BitmapPalette> palette;
    bool force = false, open = false;
  };

  // Scripted answers.
  bool closeAnswer = true;
  bool initAnswer = true;
  bool unlockAnswer = true;
  bool lockFails = false;

  bool isOpen = false;
  bool visible = false;
  InitCall lastInit;
  int initCalls = 0;
  std::vector<unsigned char> buffer;
  int32_t stride = 0;
  bool locked = false;
  bool lastUnlockValid = false;

  bool Close() override {
    return OnOwner("Close", [&] {
      if (closeAnswer)
        isOpen = false;
      return closeAnswer;
    });
  }
  bool Init(int32_t width, int32_t height, double dpiX, double dpiY,
            KyCommonAPI::Consts::KyEPixelFormat pixelFormat, const fe::Ref<fe::Media::BitmapPalette>& palette,
            bool force, bool open) override {
    return OnOwner("Init", [&] {
      ++initCalls;
      lastInit = {width, height, dpiX, dpiY, pixelFormat, palette, force, open};
      const auto bytes = KyCAcquireDisplayBase::BytesPerPixel(static_cast<KyEPixelFormat>(pixelFormat));
      stride = static_cast<int32_t>(width * bytes);
      buffer.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height > 0 ? height : 0), 0);
      if (open)
        isOpen = true;
      return initAnswer;
    });
  }
  bool IsOpen() const override { return isOpen; }
  bool GetVisible() const override { return visible; }
  void SetVisible(bool value) override {
    OnOwner("SetVisible " + std::to_string(value), [&] {
      if (visible == value)
        return;
      visible = value;
      visibleChanged.Raise(this, fe::EventArgs::Empty());
    });
  }
  void AddVisibleChanged(const fe::Ref<fe::EventHandler>& handler) override {
    OnOwner("AddVisibleChanged", [&] { visibleChanged.Add(handler); });
  }
  void RemoveVisibleChanged(const fe::Ref<fe::EventHandler>& handler) override {
    OnOwner("RemoveVisibleChanged", [&] { visibleChanged.Remove(handler); });
  }
  intptr_t LockBitBuffer(int32_t timeout) override {
    return OnOwner("LockBitBuffer " + std::to_string(timeout), [&]() -> intptr_t {
      if (lockFails || buffer.empty())
        return 0;
      locked = true;
      return reinterpret_cast<intptr_t>(buffer.data());
    });
  }
  bool UnlockBitBuffer(bool isValid) override {
    return OnOwner("UnlockBitBuffer " + std::to_string(isValid), [&] {
      locked = false;
      lastUnlockValid = isValid;
      return unlockAnswer;
    });
  }
  int32_t BitBufferStride() const override { return stride; }

  fe::Event<void(fe::Object*, const fe::Ref<fe::EventArgs>&)> visibleChanged;
};
