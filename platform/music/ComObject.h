// Reference counting shared by the objects of the music layer, and a small
// owning pointer for the references the objects hold on each other.
#pragma once

#include <utility>

#include "music/objbase.h"

template <class Interface>
class ComObject : public Interface {
  public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

  private:
    ULONG m_references = 1;
};

// Holds one reference; Adopt takes over a reference the caller already owns.
template <class T>
class ComRef {
  public:
    ComRef() = default;
    explicit ComRef(T* object) : m_object(object) {
        if (m_object) m_object->AddRef();
    }
    ComRef(const ComRef& other) : ComRef(other.m_object) {}
    ComRef& operator=(ComRef other) {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComRef() { Reset(); }

    static ComRef Adopt(T* object) {
        ComRef ref;
        ref.m_object = object;
        return ref;
    }
    void Reset() {
        if (m_object) m_object->Release();
        m_object = nullptr;
    }
    // A new reference for an out-parameter.
    T* Share() const {
        if (m_object) m_object->AddRef();
        return m_object;
    }
    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

  private:
    T* m_object = nullptr;
};
