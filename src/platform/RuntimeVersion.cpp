/*
 * Joins a platform code fixed by the preprocessor at build time with the version of the Qt library
 * loaded at run time.
 */
#include "RuntimeVersion.h"

#include <QtGlobal>

QString builtRuntimeVersion()
{
#if defined(Q_OS_ANDROID)
    const char* code = "AND";
#elif defined(Q_OS_IOS)
    const char* code = "IOS";
#elif defined(Q_OS_MACOS)
    const char* code = "MAC";
#elif defined(Q_OS_WIN)
    const char* code = "WIN";
#else
    const char* code = "LNX";
#endif
    return QString::fromLatin1(code) + u' ' + QString::fromLatin1(qVersion());
}
