#pragma once
// One place in a layout that shows one screen. Showing a screen of the class already shown keeps
// that screen (and its state) and hands it the new arguments through setArguments(...); any other
// class destroys the old screen and constructs the new one.
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <type_traits>
#include <typeinfo>
#include <utility>

class ViewSlot : public QWidget {
    Q_OBJECT
public:
    explicit ViewSlot(QWidget* parent = nullptr) : QWidget(parent)
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
    }

    template <class Screen, class... Args>
    Screen* show(Args&&... args)
    {
        if (m_current && !m_external && typeid(*m_current) == typeid(Screen)) {
            auto* screen = static_cast<Screen*>(m_current.data());
            if constexpr (requires { screen->setArguments(std::forward<Args>(args)...); })
                screen->setArguments(std::forward<Args>(args)...);
            return screen;
        }
        // Made inside the slot where the screen takes a parent: a screen made apart and moved in
        // afterwards is styled again on the move, and the style sheet puts back the fonts its
        // labels had before the screen set its own.
        Screen* screen = nullptr;
        if constexpr (std::is_constructible_v<Screen, Args&&..., QWidget*>)
            screen = new Screen(std::forward<Args>(args)..., this);
        else
            screen = new Screen(std::forward<Args>(args)...);
        replace(screen, false);
        return screen;
    }

    // Shows a widget owned elsewhere (a screen kept as one constant instance); it is taken out of
    // the slot, not destroyed, when another screen replaces it.
    void showExternal(QWidget* widget)
    {
        if (m_current == widget)
            return;
        replace(widget, true);
    }

    // Destroys the current screen (state is lost), leaving the slot empty.
    void clear() { replace(nullptr, false); }

    QWidget* current() const { return m_current; }

signals:
    void currentChanged(QWidget* widget);

private:
    void replace(QWidget* next, bool external)
    {
        if (m_current) {
            m_layout->removeWidget(m_current);
            if (m_external) {
                m_current->hide();
                m_current->setParent(nullptr);
            } else {
                m_current->hide();
                m_current->deleteLater();
            }
        }
        m_current = next;
        m_external = external;
        if (next) {
            if (next->parentWidget() != this)
                next->setParent(this);
            m_layout->addWidget(next);
            next->show();
        }
        emit currentChanged(next);
    }

    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_current;
    bool m_external = false;
};
