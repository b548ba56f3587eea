-- The licensed children's institutions that the Add New chooser of the NPS/LCI screen offers:
-- state license number, name and address.
CREATE TABLE LciDirectory (
    LicenseNumber               TEXT(20) COLLATE NOCASE NOT NULL,
    Name                        TEXT(100) COLLATE NOCASE,
    Address                     TEXT(100) COLLATE NOCASE,
    City                        TEXT(50) COLLATE NOCASE,
    State                       TEXT(2) COLLATE NOCASE,
    Zip                         TEXT(10) COLLATE NOCASE,
    PRIMARY KEY (LicenseNumber)
);
