-- The analytics table: every recorded event of pawmend, one row each, read from the event lines
-- as the game delivers them (docs/analytics.md). Works on the ClickHouse that Debian 12 ships
-- (18.16) and on newer ones.
--
-- Each row is the line as it came (`line`), and every field of it as a typed column worked out
-- on insert (MATERIALIZED: a SELECT names them; SELECT * shows only `line`). A field the line
-- does not have reads as '' or 0, or NULL for the nullable ones. Working the columns out from the
-- line, instead of having the server match each JSON value to a typed column, is what lets every
-- event in: the app events' "fb_description" is a text in most events ("Test") and an integer in
-- RWComplete (the coins granted), and no one column type of the server takes both. Here it is
-- `fb_description` (the text, or the integer's decimal digits) and `fb_description_number` (the
-- integer; NULL for a text).
--
-- The collector address that fills it (analytics.collectorUrl, docs/settings.md):
--   http://HOST:8123/?query=INSERT INTO events FORMAT CSV&format_csv_delimiter=%01
-- (one CSV column per line, split at a byte no line holds, so the line is taken as it is).
--
-- ReplacingMergeTree keyed on the event's id: delivery is at least once (a batch under way when
-- the game is killed is sent again by the next run), and rows with the same id are one event.
-- Merges drop the copies in the background; a query that must not count one twice reads
-- `FROM events FINAL`, which merges them as it reads.
CREATE TABLE IF NOT EXISTS events
(
    line String,

    -- Every event.
    id String MATERIALIZED visitParamExtractString(line, 'id'),  -- "<install>-<seq>": unique
    install String MATERIALIZED visitParamExtractString(line, 'install'),
    session String MATERIALIZED visitParamExtractString(line, 'session'),  -- one run of the game
    seq UInt64 MATERIALIZED visitParamExtractUInt(line, 'seq'),
    time UInt64 MATERIALIZED visitParamExtractUInt(line, 'time'),  -- milliseconds since 1970, UTC
    event_time DateTime MATERIALIZED toDateTime(intDiv(visitParamExtractUInt(line, 'time'), 1000)),
    client String MATERIALIZED visitParamExtractString(line, 'client'),  -- analytics, appevents, attribution, ads
    call String MATERIALIZED visitParamExtractString(line, 'call'),

    -- appevents logAppEvent: the app event and its parameters.
    name String MATERIALIZED visitParamExtractString(line, 'name'),
    valueToSum Nullable(Float64) MATERIALIZED
        if(visitParamHas(line, 'valueToSum'), visitParamExtractFloat(line, 'valueToSum'), NULL),
    fb_level Nullable(Int64) MATERIALIZED
        if(visitParamHas(line, 'fb_level'), visitParamExtractInt(line, 'fb_level'), NULL),
    fb_description String MATERIALIZED
        if(substring(visitParamExtractRaw(line, 'fb_description'), 1, 1) = '"',
           visitParamExtractString(line, 'fb_description'), visitParamExtractRaw(line, 'fb_description')),
    fb_description_number Nullable(Int64) MATERIALIZED
        if(visitParamHas(line, 'fb_description')
               AND substring(visitParamExtractRaw(line, 'fb_description'), 1, 1) != '"',
           visitParamExtractInt(line, 'fb_description'), NULL),

    -- analytics progression.
    status String MATERIALIZED visitParamExtractString(line, 'status'),  -- start, complete, fail
    part1 String MATERIALIZED visitParamExtractString(line, 'part1'),
    part2 String MATERIALIZED visitParamExtractString(line, 'part2'),
    score Nullable(Int64) MATERIALIZED if(visitParamHas(line, 'score'), visitParamExtractInt(line, 'score'), NULL),

    -- analytics resource.
    flow String MATERIALIZED visitParamExtractString(line, 'flow'),  -- source, sink
    currency String MATERIALIZED visitParamExtractString(line, 'currency'),
    amount Nullable(Float64) MATERIALIZED
        if(visitParamHas(line, 'amount'), visitParamExtractFloat(line, 'amount'), NULL),
    itemType String MATERIALIZED visitParamExtractString(line, 'itemType'),
    itemId String MATERIALIZED visitParamExtractString(line, 'itemId'),

    -- analytics customDimension01, remoteConfigsReady, remoteConfigsValue.
    dimension String MATERIALIZED visitParamExtractString(line, 'dimension'),
    ready Nullable(UInt8) MATERIALIZED if(visitParamHas(line, 'ready'), visitParamExtractBool(line, 'ready'), NULL),
    key String MATERIALIZED visitParamExtractString(line, 'key'),
    default String MATERIALIZED visitParamExtractString(line, 'default'),
    value String MATERIALIZED visitParamExtractString(line, 'value'),

    -- appevents isInitialized, hideGame; attribution setDeveloperKey, init.
    initialized Nullable(UInt8) MATERIALIZED
        if(visitParamHas(line, 'initialized'), visitParamExtractBool(line, 'initialized'), NULL),
    shown Nullable(UInt8) MATERIALIZED if(visitParamHas(line, 'shown'), visitParamExtractBool(line, 'shown'), NULL),
    keyGiven Nullable(UInt8) MATERIALIZED
        if(visitParamHas(line, 'keyGiven'), visitParamExtractBool(line, 'keyGiven'), NULL),
    receiver String MATERIALIZED visitParamExtractString(line, 'receiver'),

    -- ads displayed: an ad the player saw.
    format String MATERIALIZED visitParamExtractString(line, 'format')  -- interstitial, rewarded
)
ENGINE = ReplacingMergeTree
PARTITION BY toYYYYMM(event_time)
ORDER BY id;
