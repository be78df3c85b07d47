#include "kfamilyplug.h"

KFamilyPlug::KFamilyPlug(const Family &family, const char *main_file, const char *second_file)
    : KZVRDevPlug(main_file, second_file)
    , family(family)
{
}

QString KFamilyPlug::family_name()
{
    // The most derived class's context, where the root object marked it.
    return metaObject()->tr(family.name, nullptr);
}

QString KFamilyPlug::description()
{
    return metaObject()->tr(family.description, nullptr);
}

QString KFamilyPlug::group_picture()
{
    return QString::fromLatin1(family.group_picture);
}

// Built here rather than in the library's shared moc unit, so that a program
// using another class of the framework does not need a parameter table.
#include "moc_kfamilyplug.cpp"
