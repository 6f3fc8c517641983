-- Time zones. Offsets are minutes in the system's sense: UTC = the zone's
-- time + offset, so a zone ten hours ahead of UTC has -600. Daylight saving
-- is kept as time-zone rules usually are: the month, the week of the month
-- (1 to 4, 5 for the last), the day of the week (1 Sunday to 7 Saturday) and
-- the time of day of each change. It starts at a time of standard time and
-- ends at a time of daylight time. A zone without daylight saving has no
-- start month.
CREATE TABLE TimeZones (
    TimeZoneID INTEGER NOT NULL PRIMARY KEY,
    TimeZoneDisplayString VARCHAR(255) NULL,
    StandardOffsetMinutes INTEGER NOT NULL DEFAULT 0,
    DaylightOffsetMinutes INTEGER NOT NULL DEFAULT 0,
    DaylightStartMonth SMALLINT NULL,
    DaylightStartWeek SMALLINT NULL,
    DaylightStartDayOfWeek SMALLINT NULL,
    DaylightStartTime DATETIME NULL,
    DaylightEndMonth SMALLINT NULL,
    DaylightEndWeek SMALLINT NULL,
    DaylightEndDayOfWeek SMALLINT NULL,
    DaylightEndTime DATETIME NULL
);

-- The key text of a time zone for each operating-system variant, by the
-- variant's field name ("tziWINNT40" to "tziWIN7").
CREATE TABLE TimeZoneKeys (
    TimeZoneID INTEGER NOT NULL,
    OSFieldName VARCHAR(80) NOT NULL,
    TZIRegKey VARCHAR(255) NULL,
    PRIMARY KEY (TimeZoneID, OSFieldName)
);

-- The database server's own settings for the time-zone look-ups: the field
-- name of its operating-system variant. One row.
CREATE TABLE TimeZoneServerSettings (
    TimeZoneServerSettingsID INTEGER NOT NULL PRIMARY KEY,
    ServerOSFieldName VARCHAR(80) NULL
);
