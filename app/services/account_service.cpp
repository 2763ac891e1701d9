/*
 * Builds the JSON bodies of the account calls and posts them through ApiClient. Each method starts
 * from an empty object, sets its fields from the arguments as given, and returns the future
 * ApiClient hands back, with no state kept between calls. Registration and recovery use
 * postForObject, so a reply that is no JSON object fails; sign-in and setup use plain post.
 */
#include "services/account_service.h"

#include "services/api_client.h"

QFuture<Json> AccountService::login(const QString& email, const QString& password)
{
    Json body = Json::object();
    body["email"] = JsonUtil::str(email);
    body["password"] = JsonUtil::str(password);
    return ApiClient::post(QStringLiteral("/api/login"), body);
}

QFuture<Json> AccountService::registerAccount(const QString& name, const QString& email, const QString& companyName,
                                              const QString& otp)
{
    Json body = Json::object();
    body["name"] = JsonUtil::str(name);
    body["email"] = JsonUtil::str(email);
    body["company_name"] = JsonUtil::str(companyName);
    body["otp"] = JsonUtil::str(otp);
    // A 2xx without a body also counts as success here.
    return ApiClient::postForObject(QStringLiteral("/api/register"), body);
}

QFuture<Json> AccountService::forgotPassword(const QString& email)
{
    Json body = Json::object();
    body["email"] = JsonUtil::str(email);
    return ApiClient::postForObject(QStringLiteral("/api/password/forgot"), body);
}

QFuture<Json> AccountService::setupCompany(qint64 userId, const QString& companyName, const QString& country,
                                           const QString& address, const QString& vatNumber, const QString& otp)
{
    Json body = Json::object();
    // The id goes in as a JSON number; every other field is a string from JsonUtil::str.
    body["user_id"] = userId;
    body["company_name"] = JsonUtil::str(companyName);
    body["country"] = JsonUtil::str(country);
    body["address"] = JsonUtil::str(address);
    body["vat_number"] = JsonUtil::str(vatNumber);
    body["otp"] = JsonUtil::str(otp);
    return ApiClient::post(QStringLiteral("/api/company/setup"), body);
}
