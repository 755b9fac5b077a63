// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration files with chosen members changed, for tests of odd and hostile files.
#pragma once

#include "dimmerconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ConfigJson {

// The file object of a configuration.
inline QJsonObject of(const DimmerConfig &config)
{
    return QJsonDocument::fromJson(config.toJson()).object();
}

// Sets key of element index of the array member array (say "channels", 4, "maxvoltage").
inline void setInArray(QJsonObject &root, const char *array, int index, const char *key, const QJsonValue &value)
{
    QJsonArray list = root.value(QLatin1String(array)).toArray();
    QJsonObject element = list.at(index).toObject();
    element.insert(QLatin1String(key), value);
    list.replace(index, element);
    root.insert(QLatin1String(array), list);
}

// A program of steps entries, scene index i % 128 at step i.
inline QJsonArray program(int steps)
{
    QJsonArray list;
    for (int i = 0; i < steps; ++i)
        list.append(i % 128);
    return list;
}

} // namespace ConfigJson
