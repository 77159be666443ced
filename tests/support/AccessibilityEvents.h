// Hands a test every event Qt would hand assistive technology, while a scope lives.
#pragma once

#include <QAccessible>

// Qt tells assistive technology nothing until a bridge switches it on, and the offscreen
// platform has no bridge. The switch is Qt's own, outside its public headers: the tests flip it
// as the Linux bridge does when a screen reader runs.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace testsupport {

// While it lives, Qt's accessibility is on and each event goes to `handler`; after it, both are
// as they were.
class AccessibilityEventsTo {
public:
    explicit AccessibilityEventsTo(QAccessible::UpdateHandler handler)
        : m_previous(QAccessible::installUpdateHandler(handler)) {
        SetActive(true);
    }
    ~AccessibilityEventsTo() {
        SetActive(false);
        QAccessible::installUpdateHandler(m_previous);
    }
    AccessibilityEventsTo(const AccessibilityEventsTo&) = delete;
    AccessibilityEventsTo& operator=(const AccessibilityEventsTo&) = delete;

private:
    static void SetActive(bool active) {
        QGuiApplicationPrivate::platform_integration->accessibility()->setActive(active);
    }
    QAccessible::UpdateHandler m_previous;
};

}  // namespace testsupport
