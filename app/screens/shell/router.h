#pragma once
// The router: a table from view key to the factory that puts the view's screen in the body. A
// factory shows its screen through ViewSlot::show, so a screen of the class already in the body
// is kept (with its state) and handed the new arguments; any other replaces it. Keys without an
// entry are the registry views (Registries::definitionFor), then "Coming Soon".
#include "workspace/workspace.h"
#include "screens/dashboard/dashboard_screen.h"

#include <QPointer>
#include <QString>

class MainGatekeeper;
class TaxRatesScreen;
class ViewSlot;

// What a factory is given: the body, the view, what the screens show and the shell they report to
// (navigation, reloads, the counter session, the stopwatch, the entry dialogs).
struct RouteContext {
    MainGatekeeper& shell;
    ViewSlot& body;
    const QString& key; // one factory may serve several keys
    const Json& user;
    const Workspace& workspace;
    const QString& activeBranchId; // the branch scope the screens show
    DashboardListFigures figures;
    QPointer<TaxRatesScreen>& taxRatesScreen; // the one constant tax-rate view, made on first use
};

using RouteFactory = void (*)(const RouteContext&);

namespace Router {

// The factory of a view key, or null when the table has none.
RouteFactory factoryFor(const QString& key);
// Puts the screen of `context.key` in the body.
void show(const RouteContext& context);

} // namespace Router
