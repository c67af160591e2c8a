#pragma once

#include "DeviceServices.h"

// The desktop's e-mail check: an address as people type them, "local@domain.tld".
//
// The local part is one or more runs of letters, digits and the signs ! # $ % & ' * + / = ? ^ _
// ` { | } ~ -, joined by single dots (at most 64 characters). The domain is two or more labels
// joined by dots, each of letters, digits and inner hyphens (1 to 63 characters); the last label
// is not all digits, and the whole domain is at most 253 characters. Letters may be of any
// script. Quoted local parts, address literals and white space anywhere are refused.
class SyntaxEmailCheck final : public EmailCheck
{
public:
    bool isValidAddress(const QString& address) const override;
};
