#pragma once

#include <QString>
#include <QStringList>

// Text work on fetched web pages, kept apart from the download so it can be checked directly.

// Cuts the text out of a page: after the first `first`, after the next `from`, everything up
// to the next `to`. False when a marker is missing in that order; an empty `first` or `from`
// is skipped, an empty `to` never matches. Markers match exactly, case-sensitive.
bool ScanBetweenMarkers(const QString &page, const QString &first, const QString &from,
                        const QString &to, QString &result);

// "http://user:password@host/..." for an address starting with "http://" in any case and a
// non-empty user; any other address is returned unchanged.
QString UrlWithCredentials(const QString &url, const QString &user, const QString &password);

// The SRC values of the page's IMG tags whose upper-cased text holds `extension` (".GIF", ...);
// an empty extension keeps all.
QStringList PageImages(const QString &page, const QString &extension);

// The HREF values of the page's A tags, relative ones completed from pageUrl; with a non-empty
// filter only those containing it (ignoring case).
QStringList PageHyperLinks(const QString &page, const QString &pageUrl, const QString &filter);
