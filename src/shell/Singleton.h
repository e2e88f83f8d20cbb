#pragma once
#include <mutex>

#include "platform/core/App.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The base of a scene component of which one instance per scene is expected. `Instance()` finds
// it in the loaded scenes on first use and caches it; the cache reads as none once that component
// is destroyed (a scene load), so the next call finds the new scene's one. It never creates one.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (!m_Instance) {
            engine::App* app = engine::App::currentOrNull();
            m_Instance = app ? app->findComponent<T>() : nullptr;
        }
        return m_Instance.get();
    }

    // Forgets the cached instance; the test fixture calls this between tests.
    static void ResetClassFields() {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Instance.reset();
    }

private:
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};
