-- Licensed children's institutions as the state lists them: licence number and name. The ASCII
-- import refuses an agency's NPS/LCI row whose institution is not listed so.
CREATE TABLE QELLCI (
    LCILICENSENUMBER    TEXT(20) COLLATE NOCASE NOT NULL,
    LCINAME             TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (LCILICENSENUMBER)
);
