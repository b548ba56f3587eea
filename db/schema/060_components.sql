-- Engine configuration: which library validates and which calculates each fiscal year and period.
-- ComponentTypeName is 'Validate' or 'Calculate'; ComponentName is the library's project name,
-- from which the program identifier Name.clsValidate or Name.clsCalculate is formed.
CREATE TABLE ComponentType (
    ComponentTypeID     INTEGER NOT NULL,
    ComponentTypeName   TEXT(20) COLLATE NOCASE,
    PRIMARY KEY (ComponentTypeID)
);

-- No key: where a year and period hold several rows of one kind, the first one counts.
CREATE TABLE ComponentConfiguration (
    ComponentTypeID     INTEGER,
    ComponentName       TEXT(50) COLLATE NOCASE,
    Fiscal_Year         INTEGER,
    Period_ID           INTEGER
);
