#pragma once
// Signing in and a workspace's first setup: a sign-in (POST "/api/login": "email", "password"), a
// registration (POST "/api/register": "name", "email", "company_name", "otp"), a password recovery
// (POST "/api/password/forgot": "email") and the company's setup after the first sign-in (POST
// "/api/company/setup": "user_id", "company_name", "country", "address", "vat_number", "otp"). The
// bodies carry the values as they are given, in that order. Registration and recovery count only a
// JSON object or a 2xx without a body (ApiClient::postForObject); the sign-in and the setup take
// the reply as ApiClient::post gives it.
#include "json/json.h"

#include <QFuture>
#include <QString>

class AccountService {
public:
    AccountService() = delete;
    static QFuture<Json> login(const QString& email, const QString& password);
    static QFuture<Json> registerAccount(const QString& name, const QString& email, const QString& companyName,
                                         const QString& otp);
    static QFuture<Json> forgotPassword(const QString& email);
    static QFuture<Json> setupCompany(qint64 userId, const QString& companyName, const QString& country,
                                      const QString& address, const QString& vatNumber, const QString& otp);
};
