-- The LEA listing and the form-status listing that the LEA status report reads by these names:
-- the LEA directory and the form-status bookkeeping under their own column names.
CREATE VIEW qel AS SELECT * FROM QEL_LEAS;

CREATE VIEW Status AS SELECT * FROM LEA_FORMS_STATUS;
