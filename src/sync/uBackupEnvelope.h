#pragma once

#include <QString>

class TDBHashMap;

// The JSON envelope of the backup service, written compactly with its keys in the service's
// order: {"HEADER":{"JOIN_NO":..,"TABLE_DIV":..,"JOB_CODE":..,"IDX":n},"BODY":{..}}. An empty
// text leaves its key out.
namespace BackupEnvelope {
inline const QString kPath = QStringLiteral("/api/kestrovan");

// One journal row (Idx, Table_Div, Job_Code, Job_Data) for the upload. Job_Data that is not a
// JSON object leaves BODY out; an object is written again compactly in its own key order.
QString MakeUpload(const QString &joinNo, const TDBHashMap &journalRow);
// The request for one table's rows: IDX 0 and no BODY.
QString MakeRestoreHeader(const QString &joinNo, const QString &tableDiv, const QString &jobCode);
// The JSON text of an object compacted in its own key order, or empty when the text is not
// one JSON object.
QString CompactObject(const QString &json);
}
