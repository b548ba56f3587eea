-- Certification texts by form group (a FORM_NAME of the catalogue). SNO is the text variant:
-- 2 is printed for a county office logon, 1 for every other. A group may have several rows of one
-- variant; each prints as one line, so the table has no key.
CREATE TABLE TOLV_FORM_GROUP_CERT (
    FORM_GROUP     TEXT(50) COLLATE NOCASE,
    SNO            INTEGER,
    FORM_TITLE1    TEXT(255) COLLATE NOCASE,
    CERT_CONTENT   LONGTEXT COLLATE NOCASE
);
