#pragma once
// A text a widget shows in the current language, set again when the language switches: bind()
// runs `apply` now and keeps it beside `owner` (a child object, gone with it); retranslate() runs
// every one kept under `root`. For a view that keeps its state across a switch (the counter's
// cart) and sets its texts once when it is built.
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

namespace LiveText {

class Binding : public QObject {
public:
    Binding(QObject* owner, std::function<void()> apply) : QObject(owner), m_apply(std::move(apply))
    {
        setObjectName(QStringLiteral("liveTextBinding"));
    }
    void apply() const { m_apply(); }

private:
    std::function<void()> m_apply;
};

inline void bind(QObject* owner, std::function<void()> apply)
{
    apply();
    new Binding(owner, std::move(apply));
}

inline void retranslate(QObject* root)
{
    for (QObject* child : root->findChildren<QObject*>(QStringLiteral("liveTextBinding")))
        if (auto* binding = dynamic_cast<Binding*>(child))
            binding->apply();
}

} // namespace LiveText
