-- The structure version of the user data base: a restore compares it with the
-- current data base's to decide between a plain copy and a data transfer.
CREATE TABLE T_VERSION (
    NUMERO INTEGER NOT NULL
);

INSERT INTO T_VERSION (NUMERO) VALUES (1);
