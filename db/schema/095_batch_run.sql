-- Batch calculation runs that started and did not finish. A run of the Calculate Revenue Limit
-- window adds its row before it clears the old results and removes it when its sequence has
-- reached its end; a row left behind (the program was ended, or the run was aborted or stopped)
-- tells the next user of the window that the results of that run's scope are incomplete. Keyed by
-- an auto number; the scope is the batch type, the year and period, and the logon that ran it.
CREATE TABLE BatchRun (
    RUN_ID               INTEGER PRIMARY KEY,
    BATCH_TYPE           TEXT(30) NOT NULL COLLATE NOCASE,
    FISCAL_YEAR          INTEGER NOT NULL,
    PERIOD_ID            INTEGER NOT NULL,
    COUNTY_ID            INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID   INTEGER NOT NULL,
    SCHOOL_ID            INTEGER NOT NULL,
    LOGON_GROUP          INTEGER NOT NULL,
    STARTED              DATETIME NOT NULL
);
-- The runs of a county, year and period, as the window looks them up.
CREATE INDEX BatchRun_COUNTY ON BatchRun (COUNTY_ID, FISCAL_YEAR, PERIOD_ID);
