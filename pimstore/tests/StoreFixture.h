// The store's tests run on a fresh temporary device with a fixed clock (2026-12-16 10:30),
// the short date format M/d/yyyy and pimstore.so from the build's program directory,
// registered as a program registers it, created through CoCreateInstance and logged on.
#pragma once

#include "pimstore/Poom.h"

#include <gtest/gtest.h>

#include <string>

class StoreFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "pimstore.dll", calls its DllRegisterServer and unloads it again.
    static HRESULT RegisterStoreServer();
    // A new unsaved task, as ITask.
    ITask* NewTask();
    // The saved task of that identifier, or null.
    ITask* TaskFromOid(LONG oid);
    // Makes and saves a task; returns its Oid.
    LONG SaveTask(const char16_t* subject, DATE due = kMissingDate, bool complete = false,
                  const char16_t* categories = u"");
    // The folder's items; null on failure.
    IPOutlookItemCollection* Items();

    const std::string& Device() const { return device_; }

    IPOutlookApp* app_ = nullptr;

private:
    std::string device_;
};

// A BSTR owned for the length of an expression.
class OwnedBstr {
public:
    explicit OwnedBstr(const char16_t* text) : text_(SysAllocString(text)) {}
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    ~OwnedBstr() { SysFreeString(text_); }
    operator BSTR() const { return text_; }

private:
    BSTR text_;
};

// Helpers for values.
DATE MakeDate(int year, int month, int day, int hour = 0, int minute = 0);
std::u16string TakeText(BSTR text);
std::u16string SubjectOf(IUnknown* item);
